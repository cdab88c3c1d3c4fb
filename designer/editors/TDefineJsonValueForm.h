#pragma once

#include "core/script/IVariablesEditor.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TJsonObjectAction;

// Defines one value of a JSON read, iterator or write action: the path
// (typed or picked from the object's document) and the variable name to
// read into, or the value to write with its type.
class TDefineJsonValueForm : public QDialog, public IVariablesEditor
{
    Q_OBJECT

public:
    explicit TDefineJsonValueForm(QWidget *parent = nullptr);

    TJsonObjectAction *Action = nullptr;
    QString RequiredPath;
    bool SelectArray = false;

    // For a write value: the value and its type in place of the variable
    // name, the type "String" selected.
    void SetForWrite(bool b);

    void GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators) override;

    void btnPathClick();
    void OkClick();

    QLineEdit *ePath;
    QPushButton *btnPath;
    QLabel *lblValue;
    QLineEdit *eValue;
    QLabel *lblValueType;
    QComboBox *eValueType;
    QLabel *lblVarName;
    QLineEdit *eVarName;
};
