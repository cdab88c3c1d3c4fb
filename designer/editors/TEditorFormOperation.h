#pragma once

#include "designer/editors/TDetailsEditFrame.h"

class QComboBox;
class QLineEdit;

// The editor of the operation action: two values, the operator, the range
// of the text operations and where the result goes. From and To take part
// only in "Delete text" and "Copy text"; for the other operators they are
// greyed, yet their numbers are kept and saved.
class TEditorFormOperation : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormOperation(QWidget *parent = nullptr);

    void eOperatorChange();

protected:
    void LoadFromAction() override;

private:
    QComboBox *eOperator = nullptr;
    QLineEdit *eFrom = nullptr;
    QLineEdit *eTo = nullptr;
};
