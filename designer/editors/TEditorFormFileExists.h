#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the file test; its not-found message has no control here.
class TEditorFormFileExists : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormFileExists(QWidget *parent = nullptr);
};
