/*
 * Looks after the datasets, variables, memory tables and layout form that a report run works on.
 * The dataset list holds plain pointers: AddDataset links a dataset to the report, and a dataset
 * being destroyed leaves through DatasetRemoved. Expressions reach the variables through
 * AttachExpression. LoadLayout has to run before PageRuntime can be used, and each load destroys
 * the form of the one before.
 */
#include "report/TqzrReport.h"

#include "core/expressions/RPNExpr.h"
#include "core/support/Exception.h"
#include "platform/reportscript/ScriptEngine.h"
#include "platform/reportscript/ScriptLibrary.h"
#include "report/LayoutText.h"
#include "report/PdfDocument.h"
#include "report/ReportTexts.h"
#include "report/TqzPrinter.h"
#include "report/TqzReportExprEnvironment.h"
#include "report/TqzrDataset.h"
#include "report/TqzrForm.h"
#include "report/TqzrMemDataset.h"
#include "report/TqzrMemTables.h"
#include "report/TqzrPage.h"
#include "report/TqzrVariables.h"

TqzrReport::TqzrReport(QObject *owner)
    : TComponent(owner)
    , FVariables(std::make_unique<TqzrVariables>(this))
    , FMemTables(std::make_unique<TqzrMemTables>(this))
    , FPrinter(new TqzPrinter(this))
{
    MakeScriptEngine();
    FExprEnvironment = std::make_unique<TqzReportExprEnvironment>(this);
    // ParseText is virtual, so the printer reaches an override in a derived report.
    FPrinter->OnParseText = [this](QObject *Sender, QString &Text) { ParseText(Sender, Text); };
}

TqzrReport::~TqzrReport()
{
    // Keeps DatasetRemoved from changing the list while the loop below walks it.
    FDestroying = true;
    // The datasets the report owns go with it (as QObject children) and
    // must not reach back into it then.
    for (TqzrDataset *dataset : std::as_const(FDatasets))
        dataset->SetReport(nullptr);
    FDatasets.clear();
    // Deleted here because the QObject base would free it only after members such as FVariables
    // are gone.
    delete FLayoutForm;
    FLayoutForm = nullptr;
}

void TqzrReport::SetVariables(const TqzrVariables &Value)
{
    // Copies into the existing object, so pointers obtained from Variables() stay valid.
    FVariables->Assign(Value);
}

void TqzrReport::SetMemTables(const TqzrMemTables &Value)
{
    FMemTables->Assign(Value);
}

TqzrForm *TqzrReport::DesignForm() const
{
    return FDesignForm.data();
}

void TqzrReport::SetDesignForm(TqzrForm *Value)
{
    FDesignForm = Value;
}

bool TqzrReport::Printing() const
{
    return FPrinter->Printing();
}

void TqzrReport::AddDataset(TqzrDataset *ADataset)
{
    ADataset->SetReport(this);
    FDatasets.append(ADataset);
}

void TqzrReport::RemoveDataset(TqzrDataset *ADataset)
{
    // A dataset outside the list is not freed. For one in it, the entry goes through
    // DatasetRemoved as the dataset is destroyed.
    if (FDatasets.contains(ADataset))
        delete ADataset;
}

void TqzrReport::AddAllDatasets()
{
    if (!parent())
        return;
    for (QObject *child : parent()->children()) {
        if (auto *dataset = qobject_cast<TqzrDataset *>(child))
            AddDataset(dataset);
    }
}

void TqzrReport::RemoveAllDatasets()
{
    FDatasets.clear();
}

TqzrDataset *TqzrReport::DatasetByName(const QString &Name) const
{
    for (TqzrDataset *dataset : FDatasets) {
        if (dataset->objectName().compare(Name, Qt::CaseInsensitive) == 0)
            return dataset;
    }
    throw Exception(ReportTexts::CantFindDataset.arg(Name));
}

void TqzrReport::DatasetRemoved(TqzrDataset *ADataset)
{
    // AddDataset accepts the same dataset twice, so every entry for it has to go, not just the
    // first.
    if (!FDestroying)
        FDatasets.removeAll(ADataset);
}

void TqzrReport::CheckName(const QString &Name) const
{
    const auto same = [&Name](const QString &Other) { return Other.compare(Name, Qt::CaseInsensitive) == 0; };
    const auto taken = [&Name] { throw Exception(ReportTexts::ComponentNameExists.arg(Name)); };
    if (const TqzrForm *form = DesignForm()) {
        // findChildren searches all levels, so elements nested inside other elements count too.
        for (const TComponent *component : form->findChildren<TComponent *>()) {
            if (same(component->objectName()))
                taken();
        }
    }
    for (int i = 0; i < FVariables->count(); ++i) {
        if (same(FVariables->Items(i)->Name()))
            taken();
    }
    for (const TqzrDataset *dataset : FDatasets) {
        if (same(dataset->objectName()))
            taken();
    }
    for (int i = 0; i < FMemTables->count(); ++i) {
        if (same(FMemTables->Items(i)->Name()))
            taken();
    }
    // Elements become script globals under their names, so the printer's global name is reserved.
    if (same(ReportTexts::PrinterGlobal))
        taken();
}

void TqzrReport::UpdateMemTables()
{
    // Runs backwards because each removal shortens the list; going forwards would skip the entry
    // that moves into the freed place.
    for (qsizetype i = FDatasets.size() - 1; i >= 0; --i) {
        if (qobject_cast<TqzrMemDataset *>(FDatasets.at(i)))
            RemoveDataset(FDatasets.at(i));
    }
    for (int i = 0; i < FMemTables->count(); ++i) {
        TqzrMemTable *table = FMemTables->Items(i);
        auto *dataset = new TqzrMemDataset(this);
        dataset->setObjectName(table->Name());
        dataset->SetDataset(table);
        AddDataset(dataset);
    }
}

void TqzrReport::UserInput(QObject *Sender, int Action)
{
    if (OnUserInput)
        OnUserInput(Sender, Action);
}

void TqzrReport::AddReportVariable(QObject *, const QString &VariableName, Variant &Value)
{
    if (TqzrVariable *variable = FVariables->FindVariable(VariableName))
        Value = variable->Value();
}

void TqzrReport::AttachExpression(TqzRPNExpr &Expression)
{
    Expression.SetEnvironment(ExprEnvironment());
    // The handler captures this report, so Expression must not test names after the report is
    // gone.
    Expression.SetOnIsVariable([this](TqzRPNExpr *Sender, const QString &Name, bool &Value) {
        IsReportVariable(Sender, Name, Value);
    });
}

void TqzrReport::IsReportVariable(TqzRPNExpr *, const QString &VariableName, bool &Value)
{
    Value = FVariables->FindVariable(VariableName) != nullptr;
}

void TqzrReport::RefreshDatasetVariables(const QString &DatasetName)
{
    for (int i = 0; i < FVariables->count(); ++i) {
        TqzrVariable *variable = FVariables->Items(i);
        // The loop does not stop at the first match, since several variables may read different
        // fields of one dataset.
        if (variable->Dataset().compare(DatasetName, Qt::CaseInsensitive) == 0)
            variable->LoadFromDataset();
    }
}

void TqzrReport::VariableChanged(TqzrVariable *) {}

void TqzrReport::NewPageHook() {}

void TqzrReport::LoadLayout()
{
    delete FLayoutForm;
    // Both pointers are cleared before the new form is made, so a failing load leaves neither
    // pointing into the deleted form.
    FLayoutForm = nullptr;
    FPageRuntime = nullptr;
    FLayoutForm = new TqzrForm(this);
    FLayoutForm->Path = Path;
    LoadLayoutText(FLayoutForm, FPage);
    FPageRuntime = FindReportPage(FLayoutForm);
    // Elements find the report through their page, so this link must be made before they print or
    // run events.
    FPageRuntime->SetReport(this);
    FPrinter->SetTitle(FPageRuntime->Title());
    FPrinter->SetSubject(FPageRuntime->Subject());
    FPrinter->SetKeywords(FPageRuntime->Keywords());
}
