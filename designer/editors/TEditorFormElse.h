#pragma once

#include "designer/editors/TActionEditFrame.h"

// The editor of else, try, catch and finally blocks: the General tab holds all there is to set.
class TEditorFormElse : public TActionEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormElse(QWidget *parent = nullptr)
        : TActionEditFrame(parent)
    {
    }
};
