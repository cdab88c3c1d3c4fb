#pragma once

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TXmlObjectAction.h"

// Reads articles, article categories, accounts and inventory data of the
// point-of-sale services into its XML document; the pages of the article
// list are joined into one document. The XML actions read and change that
// document like any XML object's, and the save action sends an article or
// category of it back.
//
// The action has a Template of its own, stored in the inherited one's
// place: when it is not empty the action loads it instead of calling the
// service.
class TOpenSolutionObjectAction : public TXmlObjectAction
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "ObjectType")
    Q_CLASSINFO("SecretProperties", "ApiKey")
    Q_PROPERTY(QString ApiKey MEMBER ApiKey)
    Q_PROPERTY(TOpenSolutionObject ObjectType MEMBER ObjectType)
    Q_PROPERTY(QString Param MEMBER Param)
    Q_PROPERTY(QStringList Template MEMBER Template)

public:
    enum TOpenSolutionObject {
        osoArticles, osoArticle, osoInventoryTransactions, osoCategories, osoCategory, osoAccounts,
        osoInventoryArticles, osoInventoryUnits, osoStockTransactions
    };
    Q_ENUM(TOpenSolutionObject)

    using TXmlObjectAction::TXmlObjectAction;

    static QString GetActionDescription() { return ActionPalette::Caption(staticMetaObject); }
    static QString GetGroup() { return ActionPalette::Group(staticMetaObject); }
    static QString GetHelp() { return ActionTexts::HelpOpenSolutionObject; }
    static int GetImageIndex() { return 119; }

    // A template; a secret (kept in the stored form of script secrets, never
    // shown in run messages or error texts).
    QString ApiKey;
    TOpenSolutionObject ObjectType = osoArticles;
    // A template: the id of a single article or category, or the date-time
    // the inventory operations read from.
    QString Param;
    // Literal XML text loaded instead of a call (never expanded).
    QStringList Template;

    void Execute() override;
    // The template, or the answer of one call (the first 100 articles, no
    // paging); empty for a type the services do not know.
    QString GetXml() override;
    const NameRules &GetNameRules() const override;

    // The expansion of ApiKey; the save action sends with it too.
    QString ExpandedApiKey();

private:
    QString TemplateXml() const;
    // The expansion of Param for the types that take it; empty otherwise.
    QString ExpandedParam();
    // The answer of the type's operation; itemsPerPage applies to articles.
    QString Call(const QString &apiKey, const QString &param, const QString &itemsPerPage, QString &message);
    QString ReadArticles(const QString &apiKey, const QString &firstPage);
};
