#pragma once

#include "core/support/Notifier.h"

// The notifier of programs with windows: the message dialog, always shown on
// the user-interface thread, also when a run thread reports.
class MessageBoxNotifier : public Notifier
{
public:
    int ShowMessage(const QString &Text, const QString &Caption, TMsgBoxButtons Buttons,
                    TMsgBoxImages Image) override;
};
