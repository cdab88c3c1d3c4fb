#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the CreateFolder action: a folder to create; there is no browse button, the folder need not exist.
class TEditorFormCreateFolder : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCreateFolder(QWidget *parent = nullptr);
};
