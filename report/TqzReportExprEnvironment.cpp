/*
 * Connects the expression engine to a running report, so that expressions can read dataset fields,
 * report variables and the page number. Field and variable names are resolved by CalcDataField and
 * CalcVariable on the report given to the constructor. VARVALUE and PAGENUMBER are function
 * objects instead: they reach the same report through their owner's environment when they are
 * calculated. The constructor registers them along with the general functions.
 */
#include "report/TqzReportExprEnvironment.h"

#include "core/expressions/ExprFunctions.h"
#include "core/expressions/RPNExpr.h"
#include "core/support/Exception.h"
#include "report/ReportRoutines.h"
#include "report/ReportTexts.h"
#include "report/TqzrDataset.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"
#include "report/TqzrVariables.h"

namespace {

// The cast can fail because RegisterReportFunctions accepts any TqzExprEnvironment; a function
// used in one without a report raises an error naming itself.
TqzrReport *ReportOf(const TRPNObject &Function)
{
    const auto *environment = dynamic_cast<const TqzReportExprEnvironment *>(Function.Owner()->Environment());
    if (!environment)
        throw Exception(QStringLiteral("%1 is a report function").arg(Function.GetString()));
    return environment->Report();
}

// VARVALUE(variable name): the value of the report variable of that name.
class TVarValueFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("VARVALUE"); }
    static QString ParamTypes() { return QStringLiteral("S"); }
    static QString Group() { return ReportTexts::ReportFunctionGroup; }
    static QString ParamNames() { return ReportTexts::VarValueParamName; }

    void Calc(Variant &Result) override
    {
        Result = ReportOf(*this)->Variables()->VarByName(Params[0].toText(Settings()))->Value();
    }
};

// PAGENUMBER(): the printed page, counting side pages as one.
class TPageNumberFunction : public TRPNFunction
{
public:
    using TRPNFunction::TRPNFunction;
    static QString FunctionName() { return QStringLiteral("PAGENUMBER"); }
    static QString ParamTypes() { return QString(); }
    static QString Group() { return ReportTexts::ReportFunctionGroup; }

    void Calc(Variant &Result) override
    {
        TqzrPage *page = ReportOf(*this)->PageRuntime();
        // Without a current page there is no number to give, so the expression fails instead of
        // yielding 0.
        if (!page)
            throw Exception(ReportTexts::CantFindPage);
        Result = Variant(page->PageNumber());
    }
};

} // namespace

TqzReportExprEnvironment::TqzReportExprEnvironment(TqzrReport *Report)
    : FReport(Report)
{
    ExprContext context;
    context.Settings = RegionalSettings::program();
    SetContext(context);
    RegisterFunctions(*this, true);
    RegisterReportFunctions(*this);
}

void TqzReportExprEnvironment::CalcDataField(const QString &FieldName, Variant &Result) const
{
    Result = FReport->DatasetByName(ExtractDatasetName(FieldName))->Value(ExtractFieldName(FieldName));
}

// An unknown name yields a default Variant and raises nothing here.
void TqzReportExprEnvironment::CalcVariable(const QString &VariableName, Variant &Result) const
{
    TqzrVariable *variable = FReport->Variables()->FindVariable(VariableName);
    Result = variable ? variable->Value() : Variant();
}

// Evaluates through CalcVariable, so an unknown name is judged by the same default Variant that a
// calculation would receive.
bool TqzReportExprEnvironment::IsVariableNull(const QString &VariableName) const
{
    Variant value;
    CalcVariable(VariableName, value);
    return value.isNull();
}

void RegisterReportFunctions(TqzExprEnvironment &Environment)
{
    Environment.RegisterFunction<TVarValueFunction>();
    Environment.RegisterFunction<TPageNumberFunction>();
}
