/*
 * Blocks the running thread for the set time and then logs the interval, all within one Execute
 * call.
 */
#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Pauses the run for Interval milliseconds; cancelling does not shorten the
// pause.
class TSleepAction : public TJuxActionBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Interval")
    Q_PROPERTY(int Interval MEMBER Interval)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpSleep; }
    static int GetImageIndex() { return 6; }

    // Milliseconds. The default 0 skips the pause, yet Execute still logs the interval.
    int Interval = 0;

    void Execute() override;
};
