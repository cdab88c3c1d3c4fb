/*
 * Declares the action that loops over the distinct values of a field. The base class supplies the
 * request settings, the row loop and the current row; this class adds the field template and the
 * request built from it.
 */
#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TCdsIteratorAction.h"

// Runs its children once for every distinct value of a field.
class TCdsDistinctAction : public TCdsIteratorAction
{
    Q_OBJECT
    Q_PROPERTY(QString Field MEMBER Field)

public:
    using TCdsIteratorAction::TCdsIteratorAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCdsDistinct; }
    static int GetImageIndex() { return 23; }

    // A template.
    QString Field;

    void Execute() override;
    const NameRules &GetNameRules() const override;
};
