#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Runs its children when the condition action before it decided false, or,
// as the default branch of a switch, when no case of the switch ran.
class TElseAction : public TJuxContainerBase
{
    Q_OBJECT

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpElse; }
    static int GetImageIndex() { return 18; }

    void Execute() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
};
