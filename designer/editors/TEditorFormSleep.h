#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the Sleep action: the pause in milliseconds.
class TEditorFormSleep : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormSleep(QWidget *parent = nullptr);
};
