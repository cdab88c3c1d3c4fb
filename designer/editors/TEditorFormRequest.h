#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the action that reads the request lines: only a hint where
// the request's variables come from at design time.
class TEditorFormRequest : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormRequest(QWidget *parent = nullptr);
};
