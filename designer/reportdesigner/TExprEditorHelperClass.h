#pragma once

#include "designer/reportdesigner/TExprEditorForm.h"

#include <QString>

class QWidget;
class TqzrReport;

// Runs the expression editor for one property of a report's element: the
// editor shows the report's variables, datasets and functions on the pages
// of SelectTypes, preselects SelectedField and SelectedVariable and starts
// with Expression in its box. On OK Expression is the choice of the active
// page: a data field's path without brackets ("Customers.Name"), the
// chosen variable's name, or the expression text; the control page leaves
// it as it was.
class TExprEditorHelperClass
{
public:
    explicit TExprEditorHelperClass(TqzrReport &Report);

    TSelectTypes SelectTypes = ctDataField | ctVariable | ctControl | ctFunction;
    QString SelectedField;
    QString SelectedVariable;
    QString Expression;

    // Shows the editor modally; true only on OK.
    bool Execute(QWidget *Parent = nullptr);

private:
    TqzrReport &FReport;
};
