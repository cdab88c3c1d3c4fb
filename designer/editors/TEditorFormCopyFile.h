#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the copy-file action: source, destination and whether to overwrite.
class TEditorFormCopyFile : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCopyFile(QWidget *parent = nullptr);
};
