#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Runs its children and handles their failure with the Catch or Finally
// siblings that follow it: a Catch takes the failure's message and the run
// goes on; a Finally runs at once and the failure goes on upward.
class TTryAction : public TJuxContainerBase
{
    Q_OBJECT

public:
    using TJuxContainerBase::TJuxContainerBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpTry; }
    static int GetImageIndex() { return 80; }

    void Execute() override;
    void CheckForErrors(TCheckErrorsObject *errObj) override;
};
