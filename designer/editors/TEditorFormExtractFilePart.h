#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the action that takes one part of a file name or of the file.
class TEditorFormExtractFilePart : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormExtractFilePart(QWidget *parent = nullptr);
};
