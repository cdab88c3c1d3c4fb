/*
 * Prints a report variable: the name is looked up at print time, and the value, already converted
 * by its data type, is formatted through the mask.
 */
#include "report/TqzrVarLabel.h"

#include "report/ReportRoutines.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"
#include "report/TqzrVariable.h"
#include "report/TqzrVariables.h"

TqzrVarLabel::TqzrVarLabel(QObject *owner)
    : TqzrLabel(owner)
{
}

void TqzrVarLabel::SetVariable(const QString &Value)
{
    // Compares with the old name, so it must run before FVariable changes. A label VarLabel1
    // showing Total goes back to VarLabel1 here and then takes the new name below; a caption typed
    // by hand matches neither test and stays.
    if (Caption() == FVariable)
        SetCaption(objectName());
    FVariable = Value;
    if (Caption() == objectName())
        SetCaption(Value);
}

void TqzrVarLabel::PrepareForPrint()
{
    TqzrVariable *variable = Page()->Report()->Variables()->VarByName(FVariable);
    SetPrintedCaption(FormatValue(FMask, variable->Value()));
}
