#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TCdsIteratorAction.h"

// Runs its children once for every row whose fields differ from the values
// of the filter lines, as the service selects them.
class TCdsNotEqualAction : public TCdsIteratorAction
{
    Q_OBJECT
    Q_PROPERTY(QStringList SearchFields MEMBER SearchFields)

public:
    using TCdsIteratorAction::TCdsIteratorAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCdsNotEqual; }
    static int GetImageIndex() { return 23; }

    // Lines "field=value template".
    QStringList SearchFields;

    void Execute() override;
    const NameRules &GetNameRules() const override;
};
