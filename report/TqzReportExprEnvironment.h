#pragma once

#include "core/expressions/ExprEnvironment.h"

class TqzrReport;

// The expression environment of a report: the whole function library with
// the totals over records, VARVALUE and PAGENUMBER; a field in square
// brackets is "Dataset.Field" of a report dataset, a plain name a report
// variable. A report and its environment are used by one thread at a time.
class TqzReportExprEnvironment : public TqzExprEnvironment
{
public:
    explicit TqzReportExprEnvironment(TqzrReport *Report);

    TqzrReport *Report() const { return FReport; }

    // The dataset is the text before the first "." (the whole text without
    // one), the field the text after it (the whole text without one).
    void CalcDataField(const QString &FieldName, Variant &Result) const override;
    void CalcVariable(const QString &VariableName, Variant &Result) const override;
    bool IsVariableNull(const QString &VariableName) const override;

private:
    TqzrReport *FReport;
};

// Registers VARVALUE and PAGENUMBER (group "Report") into Environment.
void RegisterReportFunctions(TqzExprEnvironment &Environment);
