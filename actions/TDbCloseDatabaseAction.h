#pragma once

#include "actions/TDbAction.h"

// Closes a script database's connection; the next database action opens it
// again with the settings that hold then.
class TDbCloseDatabaseAction : public TDbAction
{
    Q_OBJECT

public:
    using TDbAction::TDbAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpDbCloseDatabase; }
    static int GetImageIndex() { return 125; }

    void Execute() override;
    const NameRules &GetNameRules() const override;
};
