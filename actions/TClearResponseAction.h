/*
 * Declares an action without properties of its own: the response lines belong to the script's
 * mobile app object, which Execute reaches through the project, so there are no templates to
 * expand or validate here.
 */
#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJuxActionBase.h"

// Removes every row of the script's mobile-app response.
class TClearResponseAction : public TJuxActionBase
{
    Q_OBJECT

public:
    using TJuxActionBase::TJuxActionBase;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpClearResponse; }
    static int GetImageIndex() { return 95; }

    void Execute() override;
};
