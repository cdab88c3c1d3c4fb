#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the action that stores an image the mobile app uploaded:
// the file to write.
class TEditorFormSaveImage : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormSaveImage(QWidget *parent = nullptr);
};
