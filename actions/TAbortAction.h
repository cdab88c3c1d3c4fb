#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TEndRunActionBase.h"

// Ends the run as an error with its message (a template), logged as an error
// line.
class TAbortAction : public TEndRunActionBase
{
    Q_OBJECT

public:
    using TEndRunActionBase::TEndRunActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpAbort; }
    static int GetImageIndex() { return 1; }

protected:
    [[noreturn]] void EndRun(const QString &message) const override;
};
