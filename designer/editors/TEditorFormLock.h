#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the Lock action: runs its body under one of the numbered locks or a lock of its own id.
class TEditorFormLock : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormLock(QWidget *parent = nullptr);
};
