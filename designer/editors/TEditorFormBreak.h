#pragma once

#include "designer/editors/TActionEditFrame.h"

// The editor of the loop break: the General tab holds all there is to set.
class TEditorFormBreak : public TActionEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormBreak(QWidget *parent = nullptr)
        : TActionEditFrame(parent)
    {
    }
};
