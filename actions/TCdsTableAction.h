/*
 * Adds only the request for all rows to the base class. It has no properties of its own, so the
 * inherited GetNameRules, which covers the request settings, is enough.
 */
#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TCdsIteratorAction.h"

// Runs its children once for every row of the table.
class TCdsTableAction : public TCdsIteratorAction
{
    Q_OBJECT

public:
    using TCdsIteratorAction::TCdsIteratorAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCdsTable; }
    static int GetImageIndex() { return 23; }

    void Execute() override;
};
