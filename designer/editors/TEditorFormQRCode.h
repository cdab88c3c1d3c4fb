#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the QRCode action: the code to draw and the picture file it goes to.
class TEditorFormQRCode : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormQRCode(QWidget *parent = nullptr);
};
