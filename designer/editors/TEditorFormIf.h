#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the If action: the condition of the branch.
class TEditorFormIf : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormIf(QWidget *parent = nullptr);
};
