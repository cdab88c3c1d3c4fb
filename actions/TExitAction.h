#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Leaves the enclosing function, or the whole script when there is none.
class TExitAction : public TJuxActionBase
{
    Q_OBJECT

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpExit; }
    static int GetImageIndex() { return 20; }

    void Execute() override;
};
