#pragma once

#include "designer/reportdesigner/TExprEditorForm.h"

#include <QString>

// What the code window's "Insert..." took from the expression editor: the
// page that was active on OK and what it chose there.
struct CodeInsertChoice
{
    TSelectType SelectType = ctFunction;
    // A data field: its dataset (the top node above it) and its own name.
    QString Dataset;
    QString DataField;
    // A variable or control: the chosen node's text.
    QString NodeText;
    // The functions page: the expression box's text.
    QString Expression;

    // Reads the choice of an editor closed with OK.
    static CodeInsertChoice FromEditor(const TExprEditorForm &Editor);
};

// What "Insert..." writes at the caret for a choice: a data field as the
// script call that reads it (Dataset.Value('Field')), a variable or control
// as the node's text, a function page choice as the expression.
QString CodeInsertText(const CodeInsertChoice &Choice);
