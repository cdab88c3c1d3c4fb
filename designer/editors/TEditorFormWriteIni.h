#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the WriteIni action: writes one key of an ini file.
class TEditorFormWriteIni : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormWriteIni(QWidget *parent = nullptr);
};
