#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Ends every running process whose program has the task name. A container
// so that stored scripts with actions under it still load; it never runs
// them. Processes end with SIGKILL (an exit code cannot be set from outside
// on Linux); the program's own process and process 1 are never ended, and
// processes it may not signal are passed over without a message.
class TKillTaskAction : public TJuxContainerBase
{
    Q_OBJECT
    Q_PROPERTY(QString TaskName MEMBER TaskName)

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpKillTask; }
    static int GetImageIndex() { return 134; }

    // A template.
    QString TaskName;

    void Execute() override;
    void Validate() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;

    // Ends the matching processes and logs each.
    void KillProcessesByName(const QString &taskName);
};
