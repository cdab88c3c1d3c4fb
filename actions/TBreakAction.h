#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Asks the nearest enclosing loop to end. Nothing is unwound: the actions
// after it in the same pass still run.
class TBreakAction : public TJuxActionBase
{
    Q_OBJECT

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpBreak; }
    static int GetImageIndex() { return 15; }

    void Execute() override;
};
