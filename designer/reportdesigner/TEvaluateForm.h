#pragma once

#include "designer/reportdesigner/TqzForm.h"

class QComboBox;
class QPlainTextEdit;
class QPushButton;
class TqzrDesignForm;

// "Evaluate": shows the value of a script variable where the paused report
// script stands. The name box keeps the names evaluated before, the latest
// first; Enter in it evaluates, Esc closes the window. Closing only hides
// it: the code window keeps one.
class TEvaluateForm : public TqzForm
{
    Q_OBJECT

public:
    TEvaluateForm(QWidget *Owner, TqzrDesignForm *DesignerForm);

    // Asks the debugger for the variable named in the box and shows the
    // answer; a known name goes to the top of the history.
    void Evaluate();

    QComboBox *eExpression;
    QPushButton *btnEvaluate;
    QPlainTextEdit *eResult;
    TqzrDesignForm *DesignerForm;

protected:
    void showEvent(QShowEvent *event) override;
};
