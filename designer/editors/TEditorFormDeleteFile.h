#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the delete-file action: the file to delete.
class TEditorFormDeleteFile : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormDeleteFile(QWidget *parent = nullptr);
};
