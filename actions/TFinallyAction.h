#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Runs its children after a Try (and its Catch) whatever happened, also when
// the script is being left.
class TFinallyAction : public TJuxContainerBase
{
    Q_OBJECT

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpFinally; }
    static int GetImageIndex() { return 82; }

    void Execute() override;
    bool AlwaysExecute() const override { return true; }
    void CheckForErrors(TCheckErrorsObject *errObj) override;
};
