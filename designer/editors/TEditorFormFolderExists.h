#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the folder test; its not-found message has no control here.
class TEditorFormFolderExists : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormFolderExists(QWidget *parent = nullptr);
};
