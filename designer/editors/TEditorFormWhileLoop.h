#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the WhileLoop action: the condition the loop runs while.
class TEditorFormWhileLoop : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormWhileLoop(QWidget *parent = nullptr);
};
