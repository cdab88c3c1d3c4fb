#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the ReadFromFile action: a text file read whole or line by line.
class TEditorFormReadFromFile : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormReadFromFile(QWidget *parent = nullptr);
};
