#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the send-SMS action: the gateway, its login and the message.
class TEditorFormSendSms : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormSendSms(QWidget *parent = nullptr);
};
