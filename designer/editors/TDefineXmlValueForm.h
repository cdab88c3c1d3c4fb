#pragma once

#include "core/script/IVariablesEditor.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TXmlObjectAction;

// Defines one value of an XML read, iterator or write action: the path
// (typed or picked from the object's document), the node's value or one of
// its attributes, and the variable name to read into or the value to
// write.
class TDefineXmlValueForm : public QDialog, public IVariablesEditor
{
    Q_OBJECT

public:
    explicit TDefineXmlValueForm(QWidget *parent = nullptr);

    TXmlObjectAction *Action = nullptr;
    // When not empty, every accepted path must begin with it.
    QString RequiredPath;

    // For a write value: the value box in place of the variable name.
    void SetForWrite(bool b);

    void GetVariables(QStringList &List, TVariableTypes AType, bool WithSeparators) override;

    void btnPathClick();
    void OkClick();
    void UpdateAttributeBox();

    QLineEdit *ePath;
    QPushButton *btnPath;
    QLabel *lblRead;
    QRadioButton *rbNodeValue;
    QRadioButton *rbAttribute;
    QComboBox *eAttributes;
    QLabel *lblValue;
    QLineEdit *eValue;
    QLabel *lblVarName;
    QLineEdit *eVarName;
    QLabel *lblHint;
};
