#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TCdsAction.h"

// Changes the fields of one row to the values of its lines; a value written
// as "(empty)" empties its field.
class TCdsUpdateAction : public TCdsAction
{
    Q_OBJECT
    Q_PROPERTY(QString UniqueId MEMBER UniqueId)
    Q_PROPERTY(QStringList UpdateFields MEMBER UpdateFields)

public:
    using TCdsAction::TCdsAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpCdsUpdate; }
    static int GetImageIndex() { return 116; }

    // A template: the row to change.
    QString UniqueId;
    // Lines "field=value template" or "field=(empty)".
    QStringList UpdateFields;

    void Execute() override;
    const NameRules &GetNameRules() const override;
};
