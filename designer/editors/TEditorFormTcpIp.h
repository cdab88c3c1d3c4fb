#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the TCP action: host, port and the command sent.
class TEditorFormTcpIp : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormTcpIp(QWidget *parent = nullptr);
};
