#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the files iterator: the file mask, subfolders and the order.
class TEditorFormFiles : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormFiles(QWidget *parent = nullptr);
};
