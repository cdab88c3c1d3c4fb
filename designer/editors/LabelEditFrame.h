#pragma once

#include "designer/editors/TDetailsEditFrame.h"

class KeyedValueList;
class QPushButton;

// What the two label printing editors share: the label file with its
// browse button "btnDefine", the printer list (the installed printers, free
// text allowed) and the value list that maps the label's variables to
// value templates, its names editable.
class LabelEditFrame : public TDetailsEditFrame
{
    Q_OBJECT

public:
    QLineEdit *eFileName = nullptr;
    QComboBox *ePrinterName = nullptr;
    KeyedValueList *eVariables = nullptr;

protected:
    explicit LabelEditFrame(QWidget *parent = nullptr);

    void AddLabelFileBox(const QString &filter);
    void AddPrinterList();
    // Page "Variables" with the mapping list bound to property.
    void AddVariablesPage(const QString &keyTitle, const QString &property);
    // A file box whose button gets the given name.
    QLineEdit *AddNamedFileBox(const QString &name, const QString &label, const QString &property,
                               const QString &filter, const QString &buttonName);

    void LoadFromAction() override;
};
