#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TJsonObjectAction.h"

class OpenCartClient;

// Reads products, orders and manufacturers of an OpenCart shop through its
// REST administration interface into the action's JSON document (a list is
// read page by page into one "data" array), cancels orders and deletes
// products. A template of its own, when it holds text, is the document
// instead and no request is sent.
class TOpenCartObjectAction : public TJsonObjectAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "ObjectType, Delete")
    Q_CLASSINFO("SecretProperties", "SecretKey")
    Q_PROPERTY(QString Domain MEMBER Domain)
    Q_PROPERTY(QString SecretKey MEMBER SecretKey)
    Q_PROPERTY(TOpenCartObject ObjectType MEMBER ObjectType)
    Q_PROPERTY(QString Param MEMBER Param)
    Q_PROPERTY(bool Delete MEMBER Delete)
    Q_PROPERTY(QStringList Template MEMBER Template)

public:
    enum TOpenCartObject {
        ocoProducts,
        ocoProduct,
        ocoOrders,
        ocoOrder,
        ocoManufacturers,
        ocoManufacturer,
        ocoOrderDiff,
        ocoCancelOrder
    };
    Q_ENUM(TOpenCartObject)

    using TJsonObjectAction::TJsonObjectAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpOpenCartObject; }
    static int GetImageIndex() { return 120; }

    // Templates: the shop's address without the scheme, its secret key, and
    // the id the single-object requests name.
    QString Domain;
    QString SecretKey;
    TOpenCartObject ObjectType = ocoProducts;
    QString Param;
    // Deletes the product Param names instead of reading.
    bool Delete = false;
    // Literal JSON text (never expanded); replaces the inherited template.
    QStringList Template;

    void Execute() override;
    const NameRules &GetNameRules() const override;
    // The template without line breaks, else the answer to one request for
    // the object type (empty for the types without one).
    QString GetJson() override;

    QString ExpandedParam() const;
    // A client for the shop's address and key, whose answered requests are
    // logged as run messages of the action that sends them.
    OpenCartClient MakeClient(TJuxScriptAction *sender) const;

private:
    void DeleteProduct(const QString &param);
};
