#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the Switch action: the expression whose value chooses the case that runs.
class TEditorFormSwitch : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormSwitch(QWidget *parent = nullptr);
};
