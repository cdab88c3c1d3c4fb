#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the Log action: a line for the run log, or a note of the run.
class TEditorFormLog : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormLog(QWidget *parent = nullptr);
};
