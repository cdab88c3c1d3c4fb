#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the Case action: the expression a case compares with its switch.
class TEditorFormCase : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCase(QWidget *parent = nullptr);
};
