/*
 * Adds no property to those it inherits: the action consists of its palette entries, the statement
 * sent by Execute and the name rules for the inherited Database and TableName.
 */
#pragma once

#include "actions/TDbOperationAction.h"

// Deletes every row of a table.
class TDbEmptyTableAction : public TDbOperationAction
{
    Q_OBJECT

public:
    using TDbOperationAction::TDbOperationAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpDbEmptyTable; }
    static int GetImageIndex() { return 150; }

    void Execute() override;
    const NameRules &GetNameRules() const override;
};
