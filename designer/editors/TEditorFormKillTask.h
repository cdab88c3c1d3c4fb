#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the KillTask action: the name of the program whose processes are ended.
class TEditorFormKillTask : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormKillTask(QWidget *parent = nullptr);
};
