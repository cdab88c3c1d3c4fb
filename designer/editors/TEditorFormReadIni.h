#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the ReadIni action: reads one key of an ini file into the action or another that takes a value.
class TEditorFormReadIni : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormReadIni(QWidget *parent = nullptr);
};
