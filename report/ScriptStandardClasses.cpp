/*
 * Describes basic platform classes to the report script engine and connects members of them to
 * host code. Declare gives the compiler types, class ancestry and member signatures, while Bind
 * registers the functions that run when a script uses TCanvas, TStrings or a Color. A bound
 * function converts the script's object and arguments with the ReportScriptValues helpers, then
 * acts on an adapter from ScriptAdapters or on a Qt property. Names and argument order in the two
 * halves have to agree, since arguments are read by position.
 */
#include "report/ScriptStandardClasses.h"

#include "platform/reportscript/ScriptLibrary.h"
#include "report/ReportScriptValues.h"
#include "report/ScriptAdapters.h"
#include "report/TCanvas.h"
#include "report/TColor.h"

#include <QVariant>

namespace ScriptStandardClasses {

namespace {

using namespace ReportScriptValues;

// TFontStyles refers to TFontStyle and so follows it. The order inside each bracket sets the
// ordinals, counted from 0; TAlignment lists the first three members of ReportTypes::TAlignment in
// the same order, so 0 to 2 mean the same on both sides.
void declareTypes(ScriptLibrary &Compiler)
{
    Compiler.declareType("TColor", "Integer");
    Compiler.declareType("TFontStyle", "(fsBold, fsItalic, fsUnderline, fsStrikeOut)");
    Compiler.declareType("TFontStyles", "set of TFontStyle");
    Compiler.declareType("TPenStyle", "(psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame)");
    Compiler.declareType("TBrushStyle",
                         "(bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross)");
    Compiler.declareType("TAlignment", "(taLeftJustify, taRightJustify, taCenter)");
    for (const char *name : {"clBlack", "clMaroon", "clGreen", "clOlive", "clNavy", "clPurple", "clTeal", "clGray",
                             "clSilver", "clRed", "clLime", "clYellow", "clBlue", "clFuchsia", "clAqua", "clWhite",
                             "clNone", "clDefault", "clWindow", "clWindowText", "clBtnFace"}) {
        // A name that TColor does not know is left undeclared and raises no error here.
        if (const std::optional<TColor> color = TColor::fromName(QString::fromLatin1(name)))
            Compiler.declareConstant(QLatin1String(name), Variant(qint64(color->Value)));
    }
}

// The ancestor is the first argument of declareClass and is declared before its descendants. The
// last argument of declareProperty marks a property as read-only: Pen, Brush and Font of TCanvas
// cannot be replaced, but their own members are declared writable, as in Canvas.Pen.Width := 2.
void declareGraphics(ScriptLibrary &Compiler)
{
    Compiler.declareClass("TPersistent", "TGraphicsObject");
    Compiler.declareClass("TGraphicsObject", "TFont");
    Compiler.declareProperty("TFont", "Color", "TColor", false);
    Compiler.declareProperty("TFont", "Size", "Integer", false);
    Compiler.declareProperty("TFont", "Name", "String", false);
    Compiler.declareProperty("TFont", "Style", "TFontStyles", false);
    Compiler.declareClass("TGraphicsObject", "TPen");
    Compiler.declareProperty("TPen", "Color", "TColor", false);
    Compiler.declareProperty("TPen", "Width", "Integer", false);
    Compiler.declareProperty("TPen", "Style", "TPenStyle", false);
    Compiler.declareClass("TGraphicsObject", "TBrush");
    Compiler.declareProperty("TBrush", "Color", "TColor", false);
    Compiler.declareProperty("TBrush", "Style", "TBrushStyle", false);

    Compiler.declareClass("TPersistent", "TCanvas");
    Compiler.declareProperty("TCanvas", "Pen", "TPen", true);
    Compiler.declareProperty("TCanvas", "Brush", "TBrush", true);
    Compiler.declareProperty("TCanvas", "Font", "TFont", true);
    Compiler.declareMethod("TCanvas", "procedure MoveTo(X, Y: Integer)");
    Compiler.declareMethod("TCanvas", "procedure LineTo(X, Y: Integer)");
    Compiler.declareMethod("TCanvas", "procedure Rectangle(X1, Y1, X2, Y2: Integer)");
    Compiler.declareMethod("TCanvas", "procedure Ellipse(X1, Y1, X2, Y2: Integer)");
    Compiler.declareMethod("TCanvas", "procedure RoundRect(X1, Y1, X2, Y2, X3, Y3: Integer)");
    Compiler.declareMethod("TCanvas", "procedure TextOut(X, Y: Integer; const Text: String)");
    Compiler.declareMethod("TCanvas", "function TextWidth(const Text: String): Integer");
    Compiler.declareMethod("TCanvas", "function TextHeight(const Text: String): Integer");
}

void declareStrings(ScriptLibrary &Compiler)
{
    Compiler.declareClass("TPersistent", "TStrings");
    Compiler.declareProperty("TStrings", "Text", "String", false);
    Compiler.declareProperty("TStrings", "Count", "Integer", true);
    // The bracketed index belongs to the declaration only; bindStrings registers the property as
    // plain Strings and gets the index as its first argument.
    Compiler.declareProperty("TStrings", "Strings[Index: Integer]", "String", false);
    Compiler.declareMethod("TStrings", "function Add(const S: String): Integer");
    Compiler.declareMethod("TStrings", "procedure Clear");
    Compiler.declareMethod("TStrings", "procedure Delete(Index: Integer)");
    Compiler.declareMethod("TStrings", "procedure Insert(Index: Integer; const S: String)");
    Compiler.declareMethod("TStrings", "function IndexOf(const S: String): Integer");
}

// The canvas is looked up anew in every call rather than kept, because the printer's current
// canvas can change. The lookup also raises the error for an object of another class or a printer
// without an open document.
void bindCanvas(ScriptLibrary &Exec)
{
    const auto canvas = [](QObject *self) { return Self<ReportScript::TCanvas>(self)->Canvas(); };
    Exec.bindProperty("TCanvas", "Pen",
                      [canvas](QObject *self, ScriptArgs) { return ScriptValue::fromObject(canvas(self)->Pen()); });
    Exec.bindProperty("TCanvas", "Brush",
                      [canvas](QObject *self, ScriptArgs) { return ScriptValue::fromObject(canvas(self)->Brush()); });
    Exec.bindProperty("TCanvas", "Font",
                      [canvas](QObject *self, ScriptArgs) { return ScriptValue::fromObject(canvas(self)->Font()); });
    Exec.bindMethod("TCanvas", "MoveTo", [canvas](QObject *self, ScriptArgs a) {
        canvas(self)->MoveTo(ArgInt(a[0]), ArgInt(a[1]));
        return ScriptValue();
    });
    Exec.bindMethod("TCanvas", "LineTo", [canvas](QObject *self, ScriptArgs a) {
        canvas(self)->LineTo(ArgInt(a[0]), ArgInt(a[1]));
        return ScriptValue();
    });
    Exec.bindMethod("TCanvas", "Rectangle", [canvas](QObject *self, ScriptArgs a) {
        canvas(self)->Rectangle(ArgInt(a[0]), ArgInt(a[1]), ArgInt(a[2]), ArgInt(a[3]));
        return ScriptValue();
    });
    Exec.bindMethod("TCanvas", "Ellipse", [canvas](QObject *self, ScriptArgs a) {
        canvas(self)->Ellipse(ArgInt(a[0]), ArgInt(a[1]), ArgInt(a[2]), ArgInt(a[3]));
        return ScriptValue();
    });
    Exec.bindMethod("TCanvas", "RoundRect", [canvas](QObject *self, ScriptArgs a) {
        canvas(self)->RoundRect(ArgInt(a[0]), ArgInt(a[1]), ArgInt(a[2]), ArgInt(a[3]), ArgInt(a[4]), ArgInt(a[5]));
        return ScriptValue();
    });
    Exec.bindMethod("TCanvas", "TextOut", [canvas](QObject *self, ScriptArgs a) {
        canvas(self)->TextOut(ArgInt(a[0]), ArgInt(a[1]), ArgText(a[2]));
        return ScriptValue();
    });
    Exec.bindMethod("TCanvas", "TextWidth",
                    [canvas](QObject *self, ScriptArgs a) { return Int(canvas(self)->TextWidth(ArgText(a[0]))); });
    Exec.bindMethod("TCanvas", "TextHeight",
                    [canvas](QObject *self, ScriptArgs a) { return Int(canvas(self)->TextHeight(ArgText(a[0]))); });
}

// The adapter has no lines of its own: each change reads the whole list, edits the copy and writes
// it back with SetLines. Without that last step the change would be lost. An index error is raised
// before the write, so the property then keeps its old lines.
void bindStrings(ScriptLibrary &Exec)
{
    const auto strings = [](QObject *self) { return Self<ReportScript::TStrings>(self); };
    // With three lines the valid indexes are 0 to 2; end also admits 3, the place after the last
    // line, which Insert needs for appending. On an empty list only an insert at 0 passes.
    const auto checked = [](const QStringList &lines, int index, bool end = false) {
        if (index < 0 || index > lines.size() - (end ? 0 : 1))
            throw EScriptError(ReportScriptTexts::OutOfRange);
        return index;
    };
    Exec.bindProperty(
        "TStrings", "Text",
        [strings](QObject *self, ScriptArgs) {
            // Every line, the last included, ends with a line break: a and b give a, CR LF, b, CR
            // LF. An empty list gives an empty text.
            const QStringList lines = strings(self)->Lines();
            return Text(lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
        },
        [strings](QObject *self, ScriptArgs, const ScriptValue &value) {
            // Accepts CR LF and LF line ends alike. One final line break counts as the end of the
            // last line, so a, LF, b, LF gives two lines and not a third empty one. An empty text
            // is handled apart, because split would return one empty string for it.
            QString text = ArgText(&value);
            text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            if (text.endsWith(u'\n'))
                text.chop(1);
            strings(self)->SetLines(text.isEmpty() ? QStringList() : text.split(u'\n'));
        });
    Exec.bindProperty("TStrings", "Count",
                      [strings](QObject *self, ScriptArgs) { return Int(strings(self)->Lines().size()); });
    Exec.bindProperty(
        "TStrings", "Strings",
        [strings, checked](QObject *self, ScriptArgs index) {
            const QStringList lines = strings(self)->Lines();
            return Text(lines.at(checked(lines, ArgInt(index[0]))));
        },
        [strings, checked](QObject *self, ScriptArgs index, const ScriptValue &value) {
            QStringList lines = strings(self)->Lines();
            lines[checked(lines, ArgInt(index[0]))] = ArgText(&value);
            strings(self)->SetLines(lines);
        });
    Exec.bindMethod("TStrings", "Add", [strings](QObject *self, ScriptArgs a) {
        QStringList lines = strings(self)->Lines();
        lines.append(ArgText(a[0]));
        strings(self)->SetLines(lines);
        // The index of the new line: 2 when the list held two lines before.
        return Int(lines.size() - 1);
    });
    Exec.bindMethod("TStrings", "Clear", [strings](QObject *self, ScriptArgs) {
        strings(self)->SetLines({});
        return ScriptValue();
    });
    Exec.bindMethod("TStrings", "Delete", [strings, checked](QObject *self, ScriptArgs a) {
        QStringList lines = strings(self)->Lines();
        lines.removeAt(checked(lines, ArgInt(a[0])));
        strings(self)->SetLines(lines);
        return ScriptValue();
    });
    Exec.bindMethod("TStrings", "Insert", [strings, checked](QObject *self, ScriptArgs a) {
        QStringList lines = strings(self)->Lines();
        lines.insert(checked(lines, ArgInt(a[0]), true), ArgText(a[1]));
        strings(self)->SetLines(lines);
        return ScriptValue();
    });
    Exec.bindMethod("TStrings", "IndexOf", [strings](QObject *self, ScriptArgs a) {
        const QStringList lines = strings(self)->Lines();
        // The comparison minds letter case, and -1 means that no line equals the text.
        return Int(lines.indexOf(ArgText(a[0])));
    });
}

} // namespace

// Types come first because the member signatures name them, and TPersistent comes before the
// graphics and string classes that derive from it.
void Declare(ScriptLibrary &Compiler)
{
    declareTypes(Compiler);
    Compiler.declareClass("TObject", "TPersistent");
    Compiler.declareClass("TPersistent", "TComponent");
    Compiler.declareProperty("TComponent", "Tag", "Integer", false);
    Compiler.declareClass("TComponent", "TControl");
    for (const char *name : {"Left", "Top", "Width", "Height"})
        Compiler.declareProperty("TControl", QLatin1String(name), "Integer", false);
    Compiler.declareClass("TControl", "TForm");
    declareGraphics(Compiler);
    declareStrings(Compiler);
}

void Bind(ScriptLibrary &Exec)
{
    for (const char *name : {"TFont", "TPen", "TBrush"})
        BindColor(Exec, name);
    bindCanvas(Exec);
    bindStrings(Exec);
}

// Works through the Qt property Color, so it serves any object whose class has one of type TColor,
// under the script class name given.
void BindColor(ScriptLibrary &Exec, const char *ClassName)
{
    Exec.bindProperty(
        QLatin1String(ClassName), "Color",
        [](QObject *self, ScriptArgs) { return Int(self->property("Color").value<TColor>().Value); },
        [](QObject *self, ScriptArgs, const ScriptValue &value) {
            // The number is read in 64 bits and narrowed to 32, so a colour written unsigned keeps
            // its bits: 4278190085 becomes -16777211. setProperty returns false when, for
            // instance, the class declares no such property, and the script then gets an error
            // instead of a silent loss.
            if (!self->setProperty("Color", QVariant::fromValue(TColor(qint32(ArgScalar(&value).toInt64())))))
                throw EScriptError(ReportScriptTexts::UnknownMember.arg(QStringLiteral("COLOR")));
        });
}

} // namespace ScriptStandardClasses
