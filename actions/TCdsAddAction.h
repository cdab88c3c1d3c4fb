/*
 * Adds the field lines to the connection settings held by TCdsAction and leaves sending and
 * checking to that base class. GetNameRules is overridden so that the rules cover AddFields as
 * well as the settings.
 */
#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TCdsAction.h"

// Adds a row with the values of its lines.
class TCdsAddAction : public TCdsAction
{
    Q_OBJECT
    Q_PROPERTY(QStringList AddFields MEMBER AddFields)

public:
    using TCdsAction::TCdsAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCdsAdd; }
    static int GetImageIndex() { return 114; }

    // Lines "field=value template".
    QStringList AddFields;

    void Execute() override;
    const NameRules &GetNameRules() const override;
};
