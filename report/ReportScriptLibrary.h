#pragma once

class ScriptLibrary;
class TCompletionList;

// The report library that every report script sees (the page's entry of the
// report class registry): the function library and the progress window,
// the page printer (PRINTER), the types TShapeType and TSysData, and the
// classes of elements, variables, datasets, fonts and the page. In compile
// mode it also declares the platform classes these build on.
namespace ReportScriptLibrary {
void Declare(ScriptLibrary *Compiler, TCompletionList *List);
void Bind(ScriptLibrary &Exec);
} // namespace ReportScriptLibrary
