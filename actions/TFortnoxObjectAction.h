#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TXmlObjectAction.h"

class FortnoxClient;

// Reads one object or a whole list of objects of the accounting service
// into its XML document; the pages of a list are joined into one document.
// The XML actions read and change that document like any XML object's, and
// the save action sends it back.
//
// The action's template is the inherited Template property (stored at its
// place): when it is not empty the action loads it instead of calling the
// service. Sharing it keeps the designer's editing of an XML object's
// template and this action's reading of it on one list.
class TFortnoxObjectAction : public TXmlObjectAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "ObjectType")
    Q_CLASSINFO("SecretProperties", "AccessToken, ClientSecret")
    Q_PROPERTY(QString AccessToken MEMBER AccessToken)
    Q_PROPERTY(QString ClientSecret MEMBER ClientSecret)
    Q_PROPERTY(TFortnoxObject ObjectType MEMBER ObjectType)
    Q_PROPERTY(QString Param MEMBER Param)

public:
    enum TFortnoxObject {
        foArticles, foArticle, foCustomers, foCustomer, foOrders, foOrder, foSuppliers, foSupplier,
        foInvoices, foInvoice, foPaymentTerms, foPaymentTerm, foDeliversWay, foDeliverWay
    };
    Q_ENUM(TFortnoxObject)

    using TXmlObjectAction::TXmlObjectAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpFortnoxObject; }
    static int GetImageIndex() { return 118; }

    // Templates; the tokens are secrets (kept in the stored form of script
    // secrets, never shown in run messages or error texts).
    QString AccessToken;
    QString ClientSecret;
    TFortnoxObject ObjectType = foArticles;
    // A single type's id (URL-encoded into the path), or a list type's
    // query ("?filter=..."), put behind "/" as written.
    QString Param;

    void Execute() override;
    // The template, or the answer of one request without paging.
    QString GetXml() override;
    const NameRules &GetNameRules() const override;

    // The relative path of a list type ("articles") or of a single type
    // without its id ("articles/"); empty for other values.
    static QString ObjectPath(TFortnoxObject type);
    // The root element of a list type's answer; empty for single types.
    static QString ListRoot(TFortnoxObject type);

    // A client with this action's expanded tokens and the script's time-out
    // and cancel; the save action sends with it too.
    FortnoxClient Client();
    // The expansion of Param.
    QString ExpandedParam();
};
