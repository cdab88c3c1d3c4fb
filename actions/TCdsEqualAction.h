#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TCdsIteratorAction.h"

// Runs its children once for every row whose fields equal the values of the
// filter lines. The service's answer is filtered again here: a row is kept
// only when each field, as text (a missing one is empty), equals the
// expanded value with letter case counting, so an empty value keeps the
// rows whose field is empty or missing.
class TCdsEqualAction : public TCdsIteratorAction
{
    Q_OBJECT
    Q_PROPERTY(QStringList SearchFields MEMBER SearchFields)

public:
    using TCdsIteratorAction::TCdsIteratorAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCdsEqual; }
    static int GetImageIndex() { return 23; }

    // Lines "field=value template".
    QStringList SearchFields;

    void Execute() override;
    const NameRules &GetNameRules() const override;
};
