/*
 * Describes the report's own classes to scripts and connects them with the C++ objects behind
 * them. Declare announces classes and members, either to a compiler or as completion lines; Bind
 * attaches lambdas that turn a script's object and arguments into calls on the C++ object and wrap
 * the result. The two sides meet only through class and member names and argument positions, so a
 * renamed or reordered member has to change in both. In completion mode the order of declarations
 * matters too, because a class copies its parent's lines at the moment it is declared.
 */
#include "report/ReportScriptLibrary.h"

#include "platform/reportscript/ScriptLibrary.h"
#include "report/ReportScriptDeclarations.h"
#include "report/ReportScriptFunctions.h"
#include "report/ReportScriptValues.h"
#include "report/ScriptAdapters.h"
#include "report/ScriptStandardClasses.h"
#include "report/TqzPrinter.h"
#include "report/TqzrDataset.h"
#include "report/TqzrPage.h"
#include "report/TqzrVariable.h"

namespace ReportScriptLibrary {

namespace {

using namespace ReportScriptValues;

void declarePrinter(ScriptLibrary *Compiler, TCompletionList *List)
{
    // Members are listed for completion in reverse order of these calls, so SwapPages comes first
    // and NewPage last.
    const TDeclaredClass printer = DeclareClass(Compiler, "TComponent", "TqzPrinter", List);
    DeclareMethod(printer, "procedure NewPage", List);
    DeclareMethod(printer, "function MMToPixH(Value: Integer): Integer", List);
    DeclareMethod(printer, "function MMToPixV(Value: Integer): Integer", List);
    // Declared read-only to match its binding, which has a getter and no setter. A script can draw
    // on the canvas but cannot replace it.
    DeclareProperty(printer, "Canvas", "TCANVAS", List, true);
    DeclareProperty(printer, "CanvasIndex", "INTEGER", List);
    DeclareProperty(printer, "Font", "TFONT", List);
    DeclareProperty(printer, "Pen", "TPEN", List);
    DeclareProperty(printer, "Brush", "TBRUSH", List);
    DeclareProperty(printer, "FontEscapement", "INTEGER", List);
    DeclareProperty(printer, "FontWidth", "INTEGER", List);
    DeclareProperty(printer, "SwapPages", "INTEGER", List);
}

void declareDataset(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass dataset = DeclareClass(Compiler, "TComponent", "TqzrDataset", List);
    // The leading word decides the kind of completion line: "procedure First" becomes
    // "First|procedure". The text after it is taken over as written, including a final semicolon
    // where there is one.
    for (const char *declaration :
         {"procedure First", "procedure Last", "procedure Next", "procedure Prior", "procedure Insert",
          "procedure Edit", "procedure Delete", "procedure Post", "procedure Cancel",
          "procedure SetValue(const FieldName: String; Value: Variant);", "procedure SetFilter(const s: String);",
          "procedure Sort(const KeyFields: String);", "function Eof: Boolean", "function Bof: Boolean",
          "function NullValue(const Name: String): Boolean", "function Value(const Name: String): Variant",
          "function DisplayText(const Name, Mask: String): String",
          "function Locate(const KeyFields: String; KeyValues: array of Variant): Boolean;"})
        DeclareMethod(dataset, QString::fromLatin1(declaration), List);
    // Has to follow the loop above: the completion lines are copied from TqzrDataset now, and
    // members added to the parent later would be missing here. It declares no members of its own,
    // so the handle is not kept.
    DeclareClass(Compiler, "TqzrDataset", "TqzrMemDataset", List);
}

void declarePage(ScriptLibrary *Compiler, TCompletionList *List)
{
    const TDeclaredClass page = DeclareClass(Compiler, "TControl", "TqzrPage", List);
    DeclareMethod(page, "procedure NewPage", List);
    // Declared as a function without a result; the compiler, which needs a
    // result type for a function, takes it as the procedure it is.
    DeclareMethod(page,
                  List ? QStringLiteral("function CalcSidePageAndMMLeft(var MMLeft, Sidepage: Integer)")
                       : QStringLiteral("procedure CalcSidePageAndMMLeft(var MMLeft, Sidepage: Integer)"),
                  List);
    DeclareMethod(page, "function Sender: TObject", List);
    DeclareMethod(page, "function CalculateExpression(const expression: String): Variant", List);
    DeclareMethod(page, "function PageNumber: Integer", List);
    DeclareProperty(page, "YPos", "Integer", List);
    // Read-only, in step with the binding in bindPage, which passes no setter.
    DeclareProperty(page, "ToNewPage", "Boolean", List, true);
    DeclareProperty(page, "background", "String", List);
}

void bindPrinter(ScriptLibrary &Exec)
{
    // Turns the script's object into a TqzPrinter. The handlers capture this helper by value
    // because they run after bindPrinter has returned, when a reference to the local would dangle.
    const auto printer = [](QObject *self) { return Self<TqzPrinter>(self); };
    Exec.bindMethod("TqzPrinter", "NewPage", [printer](QObject *self, ScriptArgs) {
        printer(self)->NewPage();
        return ScriptValue();
    });
    Exec.bindMethod("TqzPrinter", "MMToPixH",
                    [printer](QObject *self, ScriptArgs a) { return Int(printer(self)->MMToPixH(ArgInt(a[0]))); });
    Exec.bindMethod("TqzPrinter", "MMToPixV",
                    [printer](QObject *self, ScriptArgs a) { return Int(printer(self)->MMToPixV(ArgInt(a[0]))); });
    // Scripts get the adapter object that belongs to this printer, not the printer's own canvas
    // class.
    Exec.bindProperty("TqzPrinter", "Canvas", [printer](QObject *self, ScriptArgs) {
        return ScriptValue::fromObject(ReportScript::TCanvas::Of(printer(self)));
    });
    Exec.bindProperty(
        "TqzPrinter", "CanvasIndex", [printer](QObject *self, ScriptArgs) { return Int(printer(self)->CanvasIndex()); },
        [printer](QObject *self, ScriptArgs, const ScriptValue &value) { printer(self)->SetCanvasIndex(ArgInt(&value)); });
    // The printer's font, pen and brush are objects of its own; assigning
    // one copies the other's values.
    const auto assigned = [](const ScriptValue &value) {
        // Checked before the value is cast and dereferenced, so assigning nil to Font, Pen or
        // Brush raises a script error instead of reading through a null pointer.
        QObject *object = value.objectOrNull();
        if (!object)
            throw EScriptError(ReportScriptTexts::NilObject);
        return object;
    };
    // The getter hands out the printer's own object, so a script can change its members in place:
    // setting a colour on the font it read acts on the printer. Assigning a whole font goes
    // through SetFont instead. Pen and Brush work the same way.
    Exec.bindProperty(
        "TqzPrinter", "Font",
        [printer](QObject *self, ScriptArgs) { return ScriptValue::fromObject(printer(self)->Font()); },
        [printer, assigned](QObject *self, ScriptArgs, const ScriptValue &value) {
            printer(self)->SetFont(*Self<TFont>(assigned(value)));
        });
    Exec.bindProperty(
        "TqzPrinter", "Pen", [printer](QObject *self, ScriptArgs) { return ScriptValue::fromObject(printer(self)->Pen()); },
        [printer, assigned](QObject *self, ScriptArgs, const ScriptValue &value) {
            printer(self)->SetPen(*Self<TPen>(assigned(value)));
        });
    Exec.bindProperty(
        "TqzPrinter", "Brush",
        [printer](QObject *self, ScriptArgs) { return ScriptValue::fromObject(printer(self)->Brush()); },
        [printer, assigned](QObject *self, ScriptArgs, const ScriptValue &value) {
            printer(self)->SetBrush(*Self<TBrush>(assigned(value)));
        });
}

void bindVariable(ScriptLibrary &Exec)
{
    // Reading and writing are not mirror images: the getter answers Value(), while the setter
    // first takes the scalar out of the script's value and then stores it through SetNarrowValue.
    // A change in how scripts store a variable has to be made on that path.
    Exec.bindProperty(
        "TqzrVariable", "Value", [](QObject *self, ScriptArgs) { return ScriptValue(Self<TqzrVariable>(self)->Value()); },
        [](QObject *self, ScriptArgs, const ScriptValue &value) {
            Self<TqzrVariable>(self)->SetNarrowValue(ArgScalar(&value));
        });
}

// A dataset's procedure without arguments.
void bindStep(ScriptLibrary &Exec, const char *Name, void (TqzrDataset::*Step)())
{
    // The member pointer is captured by value, so one helper serves all the argumentless
    // procedures. A call through a pointer to a virtual method still picks the override of the
    // actual object, which is why binding &TqzrDataset::First also runs a derived dataset's own
    // First.
    Exec.bindMethod("TqzrDataset", QLatin1String(Name), [Step](QObject *self, ScriptArgs) {
        (Self<TqzrDataset>(self)->*Step)();
        return ScriptValue();
    });
}

// The memory dataset's own operations are virtual overrides of the
// dataset's, so the dataset's bindings serve it too.
void bindDataset(ScriptLibrary &Exec)
{
    // Shared by the handlers below, which need arguments or a result; the procedures with neither
    // go through bindStep.
    const auto dataset = [](QObject *self) { return Self<TqzrDataset>(self); };
    bindStep(Exec, "First", &TqzrDataset::First);
    bindStep(Exec, "Last", &TqzrDataset::Last);
    bindStep(Exec, "Next", &TqzrDataset::Next);
    bindStep(Exec, "Prior", &TqzrDataset::Prior);
    bindStep(Exec, "Insert", &TqzrDataset::Insert);
    bindStep(Exec, "Edit", &TqzrDataset::Edit);
    bindStep(Exec, "Delete", &TqzrDataset::Delete);
    bindStep(Exec, "Post", &TqzrDataset::Post);
    bindStep(Exec, "Cancel", &TqzrDataset::Cancel);
    // Not a case for bindStep, whose handlers answer an empty value: a script needs the Boolean
    // from Eof to end its loop.
    Exec.bindMethod("TqzrDataset", "Eof", [dataset](QObject *self, ScriptArgs) { return Bool(dataset(self)->Eof()); });
    Exec.bindMethod("TqzrDataset", "Bof", [dataset](QObject *self, ScriptArgs) { return Bool(dataset(self)->Bof()); });
    Exec.bindMethod("TqzrDataset", "NullValue", [dataset](QObject *self, ScriptArgs a) {
        return Bool(dataset(self)->NullValue(ArgText(a[0])));
    });
    Exec.bindMethod("TqzrDataset", "Value",
                    [dataset](QObject *self, ScriptArgs a) { return ScriptValue(dataset(self)->Value(ArgText(a[0]))); });
    Exec.bindMethod("TqzrDataset", "DisplayText", [dataset](QObject *self, ScriptArgs a) {
        return Text(dataset(self)->DisplayText(ArgText(a[0]), ArgText(a[1])));
    });
    // The field name arrives as text, the new value as a scalar Variant of whatever type the
    // script passed, in line with the Variant parameter of the declaration.
    Exec.bindMethod("TqzrDataset", "SetValue", [dataset](QObject *self, ScriptArgs a) {
        dataset(self)->SetValue(ArgText(a[0]), ArgScalar(a[1]));
        return ScriptValue();
    });
    Exec.bindMethod("TqzrDataset", "SetFilter", [dataset](QObject *self, ScriptArgs a) {
        dataset(self)->SetFilter(ArgText(a[0]));
        return ScriptValue();
    });
    Exec.bindMethod("TqzrDataset", "Sort", [dataset](QObject *self, ScriptArgs a) {
        dataset(self)->Sort(ArgText(a[0]));
        return ScriptValue();
    });
    Exec.bindMethod("TqzrDataset", "Locate", [dataset](QObject *self, ScriptArgs a) {
        // The second argument is an open array, so its values are in the elements of a[1] and not
        // in further arguments. They are copied in order: [7, 'x'] gives a list of two, and an
        // empty array an empty list. Their order has to agree with the fields named in the first
        // argument.
        QList<Variant> values;
        for (const ScriptValue &value : a[1]->elements)
            values.append(ArgScalar(&value));
        return Bool(dataset(self)->Locate(ArgText(a[0]), values));
    });
}

void bindPage(ScriptLibrary &Exec)
{
    const auto page = [](QObject *self) { return Self<TqzrPage>(self); };
    Exec.bindMethod("TqzrPage", "NewPage", [page](QObject *self, ScriptArgs) {
        page(self)->NewPage();
        return ScriptValue();
    });
    Exec.bindMethod("TqzrPage", "CalcSidePageAndMMLeft", [page](QObject *self, ScriptArgs a) {
        // Both parameters are var parameters. Their current values are copied into plain integers,
        // because the page's method changes integers and knows nothing of script values, and are
        // written back into the same arguments afterwards. Without the write-back the script's
        // variables would keep their old values. The order follows the declaration: MMLeft first,
        // Sidepage second.
        int mmLeft = ArgInt(a[0]);
        int sidePage = ArgInt(a[1]);
        page(self)->CalcSidePageAndMMLeft(mmLeft, sidePage);
        *a[0] = Int(mmLeft);
        *a[1] = Int(sidePage);
        return ScriptValue();
    });
    Exec.bindMethod("TqzrPage", "Sender",
                    [page](QObject *self, ScriptArgs) { return ScriptValue::fromObject(page(self)->Sender()); });
    // The result stays a Variant, so its type depends on the expression and not on the binding.
    Exec.bindMethod("TqzrPage", "CalculateExpression", [page](QObject *self, ScriptArgs a) {
        return ScriptValue(page(self)->CalculateExpression(ArgText(a[0])));
    });
    Exec.bindMethod("TqzrPage", "PageNumber", [page](QObject *self, ScriptArgs) { return Int(page(self)->PageNumber()); });
    // Assigning YPos goes through SetYPos, so a script moves the page's position by the same
    // method C++ code can call.
    Exec.bindProperty(
        "TqzrPage", "YPos", [page](QObject *self, ScriptArgs) { return Int(page(self)->YPos()); },
        [page](QObject *self, ScriptArgs, const ScriptValue &value) { page(self)->SetYPos(ArgInt(&value)); });
    // Without a setter the property can only be read, as declared.
    Exec.bindProperty("TqzrPage", "ToNewPage",
                      [page](QObject *self, ScriptArgs) { return Bool(page(self)->ToNewPage()); });
}

} // namespace

void Declare(ScriptLibrary *Compiler, TCompletionList *List)
{
    // Only the compiler gets the standard classes here, and only then is Compiler dereferenced; in
    // completion mode it may be null. A parent such as TComponent therefore adds no completion
    // lines to the classes below unless the caller's list already holds it.
    if (!List)
        ScriptStandardClasses::Declare(*Compiler);
    ReportScriptFunctions::Declare(Compiler, List);
    declarePrinter(Compiler, List);
    // Both enumerations go to the compiler only; with a list, DeclareType does nothing.
    DeclareType(Compiler, "TShapeType", "(ostRectangle, ostHorizLine, ostVertLine, ostEllipse, ostRoundRect)", List);
    DeclareType(Compiler, "TSysData", "(sdDate, sdTime, sdPageNumber)", List);

    // The handle is what ties the following properties to this class. Passing another class's
    // handle would put them there, as no current class is remembered between calls.
    const TDeclaredClass printable = DeclareClass(Compiler, "TControl", "TqzrPrintable", List);
    for (const char *name : {"MMLeft", "MMTop", "MMWidth", "MMHeight"})
        DeclareProperty(printable, QLatin1String(name), "Integer", List);
    DeclareProperty(printable, "Enabled", "Boolean", List);

    const TDeclaredClass variable = DeclareClass(Compiler, "TControl", "TqzrVariable", List);
    DeclareProperty(variable, "Value", "Variant", List);
    DeclareProperty(variable, "TAG", "Integer", List);

    declareDataset(Compiler, List);

    // A class of its own beside the printer's font, which is declared with the type TFONT.
    const TDeclaredClass font = DeclareClass(Compiler, "TGraphicsObject", "TqzrFont", List);
    DeclareProperty(font, "Color", "TColor", List);
    DeclareProperty(font, "Size", "Integer", List);
    DeclareProperty(font, "Name", "string", List);
    DeclareProperty(font, "Style", "TFontStyles", List);

    declarePage(Compiler, List);
}

void Bind(ScriptLibrary &Exec)
{
    // Declared names and bound names are separate steps: these calls add only the behaviour, so a
    // member added to Declare also needs its handler in one of the functions called here.
    ScriptStandardClasses::Bind(Exec);
    ReportScriptFunctions::Bind(Exec);
    bindPrinter(Exec);
    bindVariable(Exec);
    bindDataset(Exec);
    // Colour handling is shared with the standard classes: the helper takes the class name, so
    // TqzrFont needs no colour handlers written here.
    ScriptStandardClasses::BindColor(Exec, "TqzrFont");
    bindPage(Exec);
}

} // namespace ReportScriptLibrary
