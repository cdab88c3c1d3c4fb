#pragma once

#include "designer/editors/TDetailsEditFrame.h"

// The editor of the SettingsFile action: the settings file the script reads its shared settings from.
class TEditorFormSettingsFile : public TDetailsEditFrame
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TEditorFormSettingsFile(QWidget *parent = nullptr);
};
