#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the OpenDialog action: the filter of the file-open dialog the action shows.
class TEditorFormOpenDialog : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormOpenDialog(QWidget *parent = nullptr);
};
