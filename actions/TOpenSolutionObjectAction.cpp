/*
 * Fills the action's XML document from its own literal template or, without one, from the service
 * operation that ObjectType selects. Execute tries the template first, then expands the key and
 * the parameter, lets Call make the request and, for the article list, passes the answer to
 * ReadArticles, which fetches the later pages. GetXml follows the same order but makes at most one
 * call and returns the text without loading it. Each service proxy lives only for the method that
 * created it and asks the project whether to cancel.
 */
#include "actions/TOpenSolutionObjectAction.h"

#include "actions/FindXmlNode.h"
#include "actions/OpenSolutionArticlePages.h"
#include "actions/services/OSDataServicePortType.h"
#include "actions/services/OS_InventoryPortType.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

#include <QMetaEnum>

namespace {

// The fixed arguments of the article list.
const QString OnlyActive = QStringLiteral("1");
// Sent with every page request, so that all pages are cut from one sequence; an order that changed
// between pages could repeat or drop articles.
const QString ArticleOrder = QStringLiteral("kategori desc, pda asc");
const QString ItemsPerRun = QStringLiteral("1000");
const QString ItemsPerSample = QStringLiteral("100");

// Call's first page and ReadArticles' later pages both come through here, which keeps their
// arguments alike. One run must also keep one itemsPerPage, as the page count read from the first
// answer belongs to that size.
QString ArticlesPage(OSDataServicePortType &service, const QString &apiKey, int page, const QString &itemsPerPage)
{
    return service.GetArticles(apiKey, QString(), QString(), OnlyActive, ArticleOrder, QString(),
                               QString::number(page), itemsPerPage);
}

// The types whose operation takes Param.
bool TakesParam(TOpenSolutionObjectAction::TOpenSolutionObject type)
{
    using A = TOpenSolutionObjectAction;
    // Written as exclusions: a type added to the enum counts as taking Param until it is listed
    // here.
    return type != A::osoArticles && type != A::osoCategories && type != A::osoAccounts;
}

template<class Proxy>
void CancelWith(Proxy &proxy, TJuxtornScript *project)
{
    // The callback holds a bare pointer, so the project must outlive the proxy; the callers here
    // keep the proxy as a local.
    proxy.Transport().SetCancelled([project] { return project->Cancel(); });
}

} // namespace

QString TOpenSolutionObjectAction::TemplateXml() const
{
    return TemplateTextOf(Template);
}

QString TOpenSolutionObjectAction::ExpandedApiKey()
{
    return GetProject()->GetVarText(ApiKey, nfaException);
}

QString TOpenSolutionObjectAction::ExpandedParam()
{
    // For the three types without a parameter, text left in Param is not even expanded, so it
    // cannot disturb the call.
    return TakesParam(ObjectType) ? GetProject()->GetVarText(Param, nfaException) : QString();
}

QString TOpenSolutionObjectAction::Call(const QString &apiKey, const QString &param, const QString &itemsPerPage,
                                        QString &message)
{
    TJuxtornScript *project = GetProject();
    // The outer switch chooses the service, the inner one the operation, so only the proxy that is
    // needed gets created. The message is set before the request, but Execute logs it only after
    // everything has succeeded.
    switch (ObjectType) {
    case osoArticles:
    case osoArticle:
    case osoCategories:
    case osoCategory:
    case osoAccounts: {
        const std::unique_ptr<OSDataServicePortType> data = GetOSDataServicePortType();
        CancelWith(*data, project);
        switch (ObjectType) {
        case osoArticles:
            message = ActionTexts::OpenSolutionGetArticles;
            return ArticlesPage(*data, apiKey, 1, itemsPerPage);
        case osoArticle:
            message = ActionTexts::OpenSolutionGetArticle.arg(param);
            return data->GetArticleById(apiKey, param);
        case osoCategories:
            message = ActionTexts::OpenSolutionGetCategories;
            return data->GetArticleCategories(apiKey);
        case osoCategory:
            message = ActionTexts::OpenSolutionGetCategory.arg(param);
            return data->GetArticleCategoryById(apiKey, param);
        // Only osoAccounts can arrive here, since the outer labels admit five types and the other
        // four have their own case.
        default:
            message = ActionTexts::OpenSolutionGetAccounts;
            return data->GetAccounts(apiKey);
        }
    }
    case osoInventoryTransactions:
    case osoInventoryArticles:
    case osoInventoryUnits:
    case osoStockTransactions: {
        const std::unique_ptr<OS_InventoryPortType> inventory = GetOS_InventoryPortType();
        CancelWith(*inventory, project);
        switch (ObjectType) {
        case osoInventoryTransactions:
            message = ActionTexts::OpenSolutionInventoryTransactions;
            return inventory->GetInventoryTransactions(apiKey, param);
        case osoInventoryArticles:
            message = ActionTexts::OpenSolutionGetInventoryArticles;
            return inventory->GetInventoryArticles(apiKey, param);
        case osoInventoryUnits:
            message = ActionTexts::OpenSolutionGetInventoryUnits;
            return inventory->GetUnits(apiKey, param);
        // Only osoStockTransactions is left for this branch.
        default:
            message = ActionTexts::OpenSolutionStockTransactions;
            return inventory->GetInventoryTransactionsTrains(apiKey, param);
        }
    }
    }
    // Every named type has returned by now; only a value outside the enum gets this far.
    throw Exception(ActionTexts::OpenSolutionUnknownObjectType);
}

// The first page tells the number of pages in its root's "pages"; the
// later pages are asked with the same arguments and their articles joined
// under the first page's root.
QString TOpenSolutionObjectAction::ReadArticles(const QString &apiKey, const QString &firstPage)
{
    XmlDocument first;
    first.LoadFromText(firstPage);
    const XmlNode root = FindXmlNode(first.Top(), QStringLiteral("/Articles"));
    // A missing or unreadable "pages" converts to 0 and counts as a single page, so the first
    // answer is returned unchanged. With pages="3" the loop below asks for pages 2 and 3.
    const int pages = root.Attribute(QStringLiteral("pages")).trimmed().toInt();
    if (pages <= 1)
        return firstPage;
    OpenSolutionArticlePages joined(root.Name(), firstPage);
    // The proxy that fetched the first page ended with Call, so the later pages share a new one,
    // with its own cancel callback.
    const std::unique_ptr<OSDataServicePortType> data = GetOSDataServicePortType();
    CancelWith(*data, GetProject());
    for (int page = 2; page <= pages; ++page)
        joined.Append(ArticlesPage(*data, apiKey, page, ItemsPerRun), page);
    return joined.Text();
}

void TOpenSolutionObjectAction::Execute()
{
    if (LoadServiceTemplate(TemplateXml()))
        return;
    const QString apiKey = ExpandedApiKey();
    QString message;
    QString answer = Call(apiKey, ExpandedParam(), ItemsPerRun, message);
    if (ObjectType == osoArticles)
        answer = ReadArticles(apiKey, answer);
    // The document is replaced only once the whole answer is there; an exception from a request or
    // from joining leaves the earlier document in place.
    SetDocumentFromText(answer);
    LogExecuted(message);
}

QString TOpenSolutionObjectAction::GetXml()
{
    const QString templateXml = TemplateXml();
    if (!templateXml.trimmed().isEmpty())
        return templateXml;
    // Checked before Call, which would throw for a value without an enum name; here such a value
    // gives an empty text instead.
    if (!QMetaEnum::fromType<TOpenSolutionObject>().valueToKey(ObjectType))
        return QString();
    QString message;
    return Call(ExpandedApiKey(), ExpandedParam(), ItemsPerSample, message);
}

const NameRules &TOpenSolutionObjectAction::GetNameRules() const
{
    // Built once, on the first call, from the inherited rules plus the one for ApiKey.
    static const NameRules rules = TXmlObjectAction::GetNameRules() + NameRules{
        {"ApiKey", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
