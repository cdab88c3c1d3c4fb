#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the Stop action: the message the run stops with.
class TEditorFormStop : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormStop(QWidget *parent = nullptr);
};
