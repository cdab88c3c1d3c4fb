#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the send-mail action: the SMTP server on page "SMTP", the
// message on page "Mail". The body is edited line by line.
class TEditorFormSendMail : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormSendMail(QWidget *parent = nullptr);
};
