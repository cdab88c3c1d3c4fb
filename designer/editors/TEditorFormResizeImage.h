#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the ResizeImage action: the picture file to resize and its new size.
class TEditorFormResizeImage : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormResizeImage(QWidget *parent = nullptr);
};
