#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the receiving services' action: on "Details" the operation,
// its parameters document, the gateway's address and the transport's user
// name and password (masked); on "Mockup" the answer used in mock-up mode.
class TEditorFormFerndalWebService : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormFerndalWebService(QWidget *parent = nullptr);
};
