#pragma once

#include "core/values/Variant.h"
#include "designer/editors/TDetailsEditFrame.h"

class QComboBox;
class QLineEdit;

// The editor of the variable action: its start value and the value's type.
class TEditorFormVariable : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormVariable(QWidget *parent = nullptr);

protected:
    void LoadFromAction() override;
    void SaveToAction() override;

private:
    QLineEdit *eValue = nullptr;
    QComboBox *eValueType = nullptr;
    Variant m_loadedValue;
};
