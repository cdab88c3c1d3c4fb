#pragma once

#include "designer/editors/TActionEditFrame.h"

// The editor of groups: the General tab holds all there is to set.
class TEditorFormGroup : public TActionEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormGroup(QWidget *parent = nullptr)
        : TActionEditFrame(parent)
    {
    }
};
