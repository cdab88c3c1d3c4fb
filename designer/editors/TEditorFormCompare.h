#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the Compare action: compares two values; the branch below runs when the comparison holds.
class TEditorFormCompare : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCompare(QWidget *parent = nullptr);
};
