/*
 * Adds the id of a single row to the connection settings held by TCdsAction, whose SendWrite does
 * the sending and checking. GetNameRules is overridden so that the rules cover UniqueId too.
 */
#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TCdsAction.h"

// Deletes one row.
class TCdsDeleteAction : public TCdsAction
{
    Q_OBJECT
    Q_PROPERTY(QString UniqueId MEMBER UniqueId)

public:
    using TCdsAction::TCdsAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCdsDelete; }
    static int GetImageIndex() { return 115; }

    // A template: the row to delete.
    QString UniqueId;

    void Execute() override;
    const NameRules &GetNameRules() const override;
};
