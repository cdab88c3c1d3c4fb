#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Runs its children while it holds a lock that every run of the process
// shares: Lock 1 to 5 a numbered lock (re-entrant for its thread), any other
// number the named lock LockId. Waiting looks at the run's cancel flag every
// 200 ms, so a cancelled run never hangs on a lock; a named lock that the
// same run holds already is reported instead of waited for, as it could
// never be given.
class TLockAction : public TJuxContainerBase
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Lock")
    Q_PROPERTY(int Lock MEMBER Lock)
    Q_PROPERTY(QString LockId MEMBER LockId)

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpLock; }
    static int GetImageIndex() { return 127; }

    int Lock = 1;
    // A template.
    QString LockId;

    void Execute() override;

private:
    void RunInNumberedLock();
    void RunInNamedLock();
    void WaitForNamedLock(const QString &name);
};
