#pragma once

#include "core/script/IVariablesEditor.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TJuxScriptAction;

// Defines one cell entry of a spreadsheet read or write action: sheet,
// column and row (templates, counted from 0) and the value to write or, in
// read mode, the name under which the cell is offered.
class TDefineExcelValueForm : public QDialog, public IVariablesEditor
{
    Q_OBJECT

public:
    explicit TDefineExcelValueForm(QWidget *parent = nullptr);

    // The action being edited; its script answers GetVariables.
    TJuxScriptAction *Action = nullptr;
    bool FRead = false;

    // The value box becomes the name box: labelled "Name:", without the
    // popup (it holds a name, not a template).
    void SetReadMode();

    void GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators) override;

    // The checks of OK in order; the first failing one shows its message
    // and keeps the dialog open.
    void btnOkClick();

    QLineEdit *eSheet;
    QLineEdit *eCol;
    QLineEdit *eRow;
    QLabel *lblValue;
    QLineEdit *eValue;
    QPushButton *btnOk;
    QPushButton *btnCancel;
};
