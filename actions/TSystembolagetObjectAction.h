#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJsonObjectAction.h"

// Reads products, countries or tags of the public product catalogue into
// the action's JSON document. The catalogue answers a bare array, which
// becomes the document's member "data".
class TSystembolagetObjectAction : public TJsonObjectAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "ObjectType")
    Q_PROPERTY(TSystembolagetObject ObjectType MEMBER ObjectType)
    Q_PROPERTY(QString Param MEMBER Param)

public:
    enum TSystembolagetObject { sboProducts, sboCountries, sboTags };
    Q_ENUM(TSystembolagetObject)

    using TJsonObjectAction::TJsonObjectAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpSystembolagetObject; }
    static int GetImageIndex() { return 19; }

    TSystembolagetObject ObjectType = sboProducts;
    // A template: the query of a product request (filters, order).
    QString Param;

    void Execute() override;
    const NameRules &GetNameRules() const override;
    // The answer to one sample request of the object type, as the document's
    // text.
    QString GetJson() override;
};
