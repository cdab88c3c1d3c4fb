#pragma once

#include "designer/editors/TActionEditFrame.h"

// The editor of leaving the script or function: the General tab holds all there is to set.
class TEditorFormExit : public TActionEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormExit(QWidget *parent = nullptr)
        : TActionEditFrame(parent)
    {
    }
};
