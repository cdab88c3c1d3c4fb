#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Ends the run as an error with its message (a template), logged as an error
// line.
class TAbortAction : public TJuxActionBase
{
    Q_OBJECT
    Q_PROPERTY(QString Message MEMBER Message)

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpAbort; }
    static int GetImageIndex() { return 1; }

    QString Message;

    void Execute() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
    const NameRules &GetNameRules() const override;
};
