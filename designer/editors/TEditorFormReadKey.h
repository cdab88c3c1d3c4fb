#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the ReadKey action: looks a key up in a list of values and hands the value found on.
class TEditorFormReadKey : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormReadKey(QWidget *parent = nullptr);
};
