#pragma once

#include "designer/editors/TDetailsEditFrame.h"

class QLineEdit;

// The editor of the null test: the variable is picked in the variable
// chooser, never typed.
class TEditorFormIsNull : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormIsNull(QWidget *parent = nullptr);

    void btnDefineClick();

private:
    QLineEdit *eVariable = nullptr;
};
