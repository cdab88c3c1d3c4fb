#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the Abort action: the message the run is aborted with.
class TEditorFormAbort : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormAbort(QWidget *parent = nullptr);
};
