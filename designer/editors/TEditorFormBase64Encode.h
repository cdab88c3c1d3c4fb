#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the Base64Encode action: the file whose content is encoded.
class TEditorFormBase64Encode : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormBase64Encode(QWidget *parent = nullptr);
};
