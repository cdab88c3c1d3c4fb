#pragma once

class ScriptLibrary;

// What report scripts use of the platform's own classes: TObject's Free
// (the interpreter's), TPersistent, TComponent, TControl's position and
// size, TGraphicsObject, TFont, TPen, TBrush, TStrings, TCanvas, TForm, and
// their types (TColor with the named colours, font styles, pen and brush
// styles, TAlignment).
// These are the compiler's standard classes: they are declared only to the
// compiler, never into a completion list.
namespace ScriptStandardClasses {
void Declare(ScriptLibrary &Compiler);
void Bind(ScriptLibrary &Exec);
// Colour properties (TColor) read and written as integers, for every class
// that declares a Color.
void BindColor(ScriptLibrary &Exec, const char *ClassName);
} // namespace ScriptStandardClasses
