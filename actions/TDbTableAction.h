/*
 * Declares an iterator action whose rows come from a single table, chosen by templates that are
 * expanded anew for each dataset.
 */
#pragma once

#include "actions/TDbIteratorAction.h"

// Runs its children for every row of a table of a script database.
class TDbTableAction : public TDbIteratorAction
{
    Q_OBJECT
    Q_PROPERTY(QString TableName MEMBER TableName)
    Q_PROPERTY(QString Filter MEMBER Filter)

public:
    using TDbIteratorAction::TDbIteratorAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpDbTable; }
    static int GetImageIndex() { return 149; }

    QString TableName;
    // A template like TableName, but Validate does not ask for it, so it may stay empty.
    QString Filter;

    TDataSet *GetDataset() override;
    void Execute() override;
    void Validate() override;
    const NameRules &GetNameRules() const override;
};
