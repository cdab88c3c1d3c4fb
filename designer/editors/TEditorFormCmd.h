#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the Cmd action: a command line, waited for or not.
class TEditorFormCmd : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormCmd(QWidget *parent = nullptr);
};
