#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the action that sends a file back to the mobile app: the
// file to send.
class TEditorFormSendFile : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormSendFile(QWidget *parent = nullptr);
};
