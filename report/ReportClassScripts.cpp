/*
 * Describes the report's element and band classes to scripts and binds the members that need code
 * behind them. The functions ending in C pass both of their pointers on to DeclareClass and then
 * hang properties and methods on the class it returns, so one body serves the compiler and the
 * completion list alike. The functions ending in R attach lambdas to a class and member name; a
 * lambda casts the script's object to its C++ class, converts the arguments and wraps the result.
 * The two halves are joined by nothing but these strings, so a member renamed or reordered in one
 * has to be changed in the other.
 */
#include "report/ReportClassScripts.h"

#include "platform/reportscript/ScriptLibrary.h"
#include "report/ReportScriptDeclarations.h"
#include "report/ReportScriptValues.h"
#include "report/ScriptAdapters.h"
#include "report/TqzrBand.h"
#include "report/TqzrCustomMemo.h"
#include "report/TqzrCustomRich.h"
#include "report/TqzrExprLabel.h"
#include "report/TqzrGraph.h"

namespace ReportClassScripts {

using namespace ReportScriptValues;

// Classes bound as a whole: their declared properties are published ones.
void LabelR(ScriptLibrary &) {}
void SysLabelR(ScriptLibrary &) {}
void VarLabelR(ScriptLibrary &) {}
void DBTextR(ScriptLibrary &) {}
void DBMemoR(ScriptLibrary &) {}
void FrameR(ScriptLibrary &) {}
void ShapeR(ScriptLibrary &) {}
void PictureR(ScriptLibrary &) {}
void DBRichR(ScriptLibrary &) {}
void DBPictureR(ScriptLibrary &) {}
void BarcodeR(ScriptLibrary &) {}

namespace {

// Dataset and DataField of the data-aware elements.
void declareDataField(const TDeclaredClass &Class, TCompletionList *List)
{
    // Properties alone are declared here; the R functions of the classes that use this helper are
    // empty, so nothing in this file binds the two names.
    DeclareProperty(Class, "Dataset", "String", List);
    DeclareProperty(Class, "DataField", "String", List);
}

} // namespace

// A band descends from TControl, while the elements below descend from TqzrPrintable, directly or
// through another element.
void BandC(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass band = DeclareClass(Compiler, "TControl", "TQZRBAND", List);
    for (const char *name : {"MMHeight", "MMAdvanceHeight", "FirstLabel"})
        DeclareProperty(band, QLatin1String(name), "Integer", List);
    DeclareProperty(band, "Enabled", "Boolean", List);
    // The extra true goes with the binding in BandR, which gives DetailNum a getter and no setter.
    DeclareProperty(band, "DetailNum", "Integer", List, true);
    DeclareProperty(band, "Brush", "TBrush", List);
}

// Binds two of the names that BandC declares. The spelling differs in case (MMADVANCEHEIGHT here,
// MMAdvanceHeight there), so pairing them depends on names being matched without regard to case.
void BandR(ScriptLibrary &Exec)
{
    Exec.bindProperty(
        "TQZRBAND", "MMADVANCEHEIGHT",
        [](QObject *self, ScriptArgs) { return Int(Self<TqzrCustomBand>(self)->MMAdvanceHeight()); },
        [](QObject *self, ScriptArgs, const ScriptValue &value) {
            // ArgInt is handed the address of the new value here, whereas the method bindings hand
            // it their argument entries as they are.
            Self<TqzrCustomBand>(self)->SetMMAdvanceHeight(ArgInt(&value));
        });
    Exec.bindProperty("TQZRBAND", "DETAILNUM",
                      [](QObject *self, ScriptArgs) { return Int(Self<TqzrCustomBand>(self)->DetailNum()); });
}

// TqzrPrintable and types such as TqzrFont, TColor and TBrush are not declared by any of these
// functions, so they have to be known before this one runs.
void LabelC(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass label = DeclareClass(Compiler, "TqzrPrintable", "TqzrLabel", List);
    DeclareProperty(label, "Caption", "String", List);
    DeclareProperty(label, "Font", "TqzrFont", List);
    DeclareProperty(label, "Color", "TColor", List);
    DeclareProperty(label, "Brush", "TBrush", List);
    DeclareProperty(label, "Pen", "TPen", List);
}

// Caption and Font are repeated from LabelC although TqzrLabel is the parent. Value is a function,
// not a property, and therefore needs the method binding in ExprLabelR.
void ExprLabelC(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass label = DeclareClass(Compiler, "TqzrLabel", "TqzrExprLabel", List);
    DeclareProperty(label, "Caption", "String", List);
    DeclareProperty(label, "Font", "TqzrFont", List);
    DeclareProperty(label, "Expression", "String", List);
    DeclareProperty(label, "ResetAfterPrint", "Boolean", List);
    DeclareMethod(label, "function Value: Variant", List);
}

void ExprLabelR(ScriptLibrary &Exec)
{
    // The declaration promises a Variant, so the value is wrapped as it comes instead of being
    // forced to an integer with Int, as MMLineHeight is.
    Exec.bindMethod("TqzrExprLabel", "Value",
                    [](QObject *self, ScriptArgs) { return ScriptValue(Self<TqzrExprLabel>(self)->Value()); });
}

void SysLabelC(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass label = DeclareClass(Compiler, "TqzrLabel", "TQZRSYSLABEL", List);
    DeclareProperty(label, "MASK", "String", List);
    DeclareProperty(label, "SYSDATA", "TSYSDATA", List);
}

void VarLabelC(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass label = DeclareClass(Compiler, "TqzrLabel", "TQZRVARLABEL", List);
    DeclareProperty(label, "Variable", "String", List);
}

// Lines and MMLineHeight are the members that MemoR backs with code; the other properties get no
// binding there.
void MemoC(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass memo = DeclareClass(Compiler, "TqzrPrintable", "TqzrMemo", List);
    DeclareProperty(memo, "Lines", "TStrings", List);
    DeclareProperty(memo, "Brush", "TBrush", List);
    DeclareProperty(memo, "Pen", "TPen", List);
    DeclareProperty(memo, "Alignment", "TAlignment", List);
    DeclareMethod(memo, "function MMLineHeight: Integer;", List);
}

void MemoR(ScriptLibrary &Exec)
{
    Exec.bindMethod("TqzrMemo", "MMLINEHEIGHT",
                    [](QObject *self, ScriptArgs) { return Int(Self<TqzrCustomMemo>(self)->MMLineHeight()); });
    // The lines as an object of their own, so Lines.Add and the like change
    // the memo.
    Exec.bindProperty("TqzrMemo", "Lines", [](QObject *self, ScriptArgs) {
        // The wrapper is made from the element and the name of its property. No setter is bound
        // with it, so this binding covers changes made through the object, not the assignment of a
        // whole new list.
        return ScriptValue::fromObject(ReportScript::TStrings::Of(self, "Lines"));
    });
}

// Dataset and DataField are listed here together with Mask, not through declareDataField, so a
// change to that helper does not reach this class.
void DBTextC(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass text = DeclareClass(Compiler, "TqzrLabel", "TQZRDBTEXT", List);
    for (const char *name : {"Mask", "Dataset", "DataField"})
        DeclareProperty(text, QLatin1String(name), "String", List);
}

void DBMemoC(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass memo = DeclareClass(Compiler, "TqzrMemo", "TqzrDBMemo", List);
    declareDataField(memo, List);
}

// A frame adds no members of its own, so the declared class is dropped. The call is still needed
// for scripts to know the type.
void FrameC(ScriptLibrary *Compiler, TCompletionList *List)
{
    DeclareClass(Compiler, "TqzrPrintable", "TqzrFrame", List);
}

void RichC(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass rich = DeclareClass(Compiler, "TqzrPrintable", "TqzrRich", List);
    DeclareProperty(rich, "Lines", "TStrings", List);
    DeclareMethod(rich, "procedure LoadFromFile(const s: String)", List);
}

void RichR(ScriptLibrary &Exec)
{
    // The argument index follows the declaration in RichC: a[0] is its single parameter s.
    Exec.bindMethod("TqzrRich", "LOADFROMFILE", [](QObject *self, ScriptArgs a) {
        Self<TqzrCustomRich>(self)->LoadFromFile(ArgText(a[0]));
        // A procedure has no result, but the lambda must still return a ScriptValue, so it returns
        // an empty one.
        return ScriptValue();
    });
    Exec.bindProperty("TqzrRich", "Lines", [](QObject *self, ScriptArgs) {
        return ScriptValue::fromObject(ReportScript::TStrings::Of(self, "Lines"));
    });
}

void ShapeC(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass shape = DeclareClass(Compiler, "TqzrPrintable", "TqzrShape", List);
    DeclareProperty(shape, "Shape", "TShapeType", List);
    DeclareProperty(shape, "Brush", "TBrush", List);
    DeclareProperty(shape, "Pen", "TPen", List);
}

void PictureC(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass picture = DeclareClass(Compiler, "TqzrPrintable", "TqzrPicture", List);
    DeclareProperty(picture, "FileName", "String", List);
}

// Only the data link is added here; Lines and LoadFromFile are declared on the parent TqzrRich,
// which must therefore be declared first.
void DBRichC(ScriptLibrary *Compiler, TCompletionList *List)
{
    declareDataField(DeclareClass(Compiler, "TqzrRich", "TqzrDBRich", List), List);
}

void DBPictureC(ScriptLibrary *Compiler, TCompletionList *List)
{
    declareDataField(DeclareClass(Compiler, "TqzrPicture", "TqzrDBPicture", List), List);
}

void BarcodeC(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass barcode = DeclareClass(Compiler, "TqzrPrintable", "TqzrBarcode", List);
    DeclareProperty(barcode, "Code", "String", List);
}

// The parameter order in these two signatures fixes the argument indexes that GraphR reads.
// Inserting or moving a parameter means renumbering them there.
void GraphC(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass graph = DeclareClass(Compiler, "TqzrPrintable", "TqzrGraph", List);
    DeclareMethod(graph, "procedure Add(Series: Integer; Value: Double; const ALabel: String; AColor: TColor)", List);
    DeclareMethod(graph,
                  "procedure AddXY(Series: Integer; XValue, YValue: Double; const ALabel: String; AColor: TColor)",
                  List);
}

void GraphR(ScriptLibrary &Exec)
{
    // A script call Add(0, 2.5, 'East', 255) arrives as a[0] = 0 for the series, a[1] = 2.5 for
    // the value, a[2] = 'East' for the label and a[3] = 255. The colour travels as a plain integer
    // and is turned into a TColor here.
    Exec.bindMethod("TqzrGraph", "Add", [](QObject *self, ScriptArgs a) {
        Self<TqzrGraph>(self)->Add(ArgInt(a[0]), ArgDouble(a[1]), ArgText(a[2]), TColor(ArgInt(a[3])));
        return ScriptValue();
    });
    // XValue comes before YValue, which moves the label to a[3] and the colour to a[4], one place
    // further than in Add.
    Exec.bindMethod("TqzrGraph", "AddXY", [](QObject *self, ScriptArgs a) {
        Self<TqzrGraph>(self)->AddXY(ArgInt(a[0]), ArgDouble(a[1]), ArgDouble(a[2]), ArgText(a[3]),
                                      TColor(ArgInt(a[4])));
        return ScriptValue();
    });
}

} // namespace ReportClassScripts
