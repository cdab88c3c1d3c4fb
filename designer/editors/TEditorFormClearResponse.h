#pragma once

#include "designer/editors/TActionEditFrame.h"

// The editor of the action that clears the response: the General tab only.
class TEditorFormClearResponse : public TActionEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormClearResponse(QWidget *parent = nullptr)
        : TActionEditFrame(parent)
    {
    }
};
