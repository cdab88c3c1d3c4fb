/*
 * Reads accounting objects over HTTP into the action's XML document. Each object type maps to a
 * relative path and, for lists, a root element name; that root name decides whether a run fetches
 * one object by id or walks through the pages of a list. A template that has text takes the place
 * of the service in both Execute and GetXml. The client is made anew for each run from the
 * expanded tokens, and the path table also serves the two static lookups.
 */
#include "actions/TFortnoxObjectAction.h"

#include "actions/ActionHelpers.h"
#include "actions/FindXmlNode.h"
#include "actions/services/FortnoxClient.h"
#include "actions/services/FortnoxListPages.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"

#include <optional>

namespace {

// Where a type is read from. Execute and GetXml tell lists from single objects by listRoot alone,
// so a new list type must have one.
struct ObjectPaths
{
    QString path;     // a list's path, or a single object's path before its id
    QString listRoot; // empty for single types
};

// The one table of types. The switch has no default, so a compiler that warns about unhandled enum
// values can point to a type added without a row; a value outside the enum gives nullopt.
std::optional<ObjectPaths> PathsOf(TFortnoxObjectAction::TFortnoxObject type)
{
    using A = TFortnoxObjectAction;
    switch (type) {
    case A::foArticles: return ObjectPaths{QStringLiteral("articles"), QStringLiteral("Articles")};
    case A::foArticle: return ObjectPaths{QStringLiteral("articles/"), {}};
    case A::foCustomers: return ObjectPaths{QStringLiteral("customers"), QStringLiteral("Customers")};
    case A::foCustomer: return ObjectPaths{QStringLiteral("customers/"), {}};
    case A::foOrders: return ObjectPaths{QStringLiteral("orders"), QStringLiteral("Orders")};
    case A::foOrder: return ObjectPaths{QStringLiteral("orders/"), {}};
    case A::foSuppliers: return ObjectPaths{QStringLiteral("suppliers"), QStringLiteral("Suppliers")};
    case A::foSupplier: return ObjectPaths{QStringLiteral("suppliers/"), {}};
    case A::foInvoices: return ObjectPaths{QStringLiteral("invoices"), QStringLiteral("Invoices")};
    case A::foInvoice: return ObjectPaths{QStringLiteral("invoices/"), {}};
    case A::foPaymentTerms: return ObjectPaths{QStringLiteral("termsofpayments"), QStringLiteral("TermsOfPayments")};
    case A::foPaymentTerm: return ObjectPaths{QStringLiteral("termsofpayments/"), {}};
    case A::foDeliversWay: return ObjectPaths{QStringLiteral("wayofdeliveries"), QStringLiteral("WayOfDeliveries")};
    case A::foDeliverWay: return ObjectPaths{QStringLiteral("wayofdeliveries/"), {}};
    }
    return std::nullopt;
}

// For callers that cannot go on without a path: an unknown type throws here, while ObjectPath and
// ListRoot answer it with an empty string.
ObjectPaths RequirePaths(TFortnoxObjectAction::TFortnoxObject type)
{
    const std::optional<ObjectPaths> paths = PathsOf(type);
    if (!paths)
        throw Exception(ActionTexts::FortnoxUnknownObjectType);
    return *paths;
}

// Reads a list: the first page tells the number of pages, and the later
// pages' items are joined under the first page's root.
QString ReadList(const FortnoxClient &client, const ObjectPaths &paths, const QString &filter)
{
    // The first request names no page, as the number of pages is known only from its answer.
    const QString firstPage = client.Read(paths.path + filter);
    XmlDocument first;
    first.LoadFromText(firstPage);
    const XmlNode root = FindXmlNode(first.Top(), QStringLiteral("/") + paths.listRoot);
    // toInt gives 0 for text that is not a number, so an answer without a usable page count is
    // treated as a single page.
    const int totalPages = root.Attribute(QStringLiteral("TotalPages")).trimmed().toInt();
    // A single page is returned just as it came, without being joined or rewritten.
    if (totalPages <= 1)
        return firstPage;
    FortnoxListPages pages(paths.listRoot, firstPage);
    // Page 1 is already in the collector, so a count of 3 leads to two more requests, for pages 2
    // and 3, appended in that order. The filter goes with each of them, so all pages belong to the
    // same query.
    for (int page = 2; page <= totalPages; ++page)
        pages.Append(client.Read(FortnoxClient::PagePath(paths.path, filter, page)), page);
    return pages.Text();
}

} // namespace

QString TFortnoxObjectAction::ObjectPath(TFortnoxObject type)
{
    const std::optional<ObjectPaths> paths = PathsOf(type);
    return paths ? paths->path : QString();
}

QString TFortnoxObjectAction::ListRoot(TFortnoxObject type)
{
    const std::optional<ObjectPaths> paths = PathsOf(type);
    return paths ? paths->listRoot : QString();
}

QString TFortnoxObjectAction::ExpandedParam()
{
    return GetProject()->GetVarText(Param, nfaException);
}

// Tokens are expanded at each call, so a client uses the values the script has at that moment. The
// cancel callback keeps a plain pointer to the script, so the client must not outlive it.
FortnoxClient TFortnoxObjectAction::Client()
{
    TJuxtornScript *project = GetProject();
    FortnoxClient client(project->GetVarText(AccessToken, nfaException),
                         project->GetVarText(ClientSecret, nfaException));
    client.TimeoutMs = project->HttpTimeout;
    client.Cancelled = [project] { return project->Cancel(); };
    return client;
}

void TFortnoxObjectAction::Execute()
{
    // The old document goes first, so a read that fails does not leave earlier data looking like
    // the new answer.
    FreeDocument();
    // This comes before the type check and the client, so a run from a template needs neither a
    // known type nor tokens.
    if (LoadServiceTemplate(TemplateText()))
        return;
    const ObjectPaths paths = RequirePaths(ObjectType);
    const FortnoxClient client = Client();
    if (paths.listRoot.isEmpty()) {
        // The id is encoded because it is data within the path: with type foArticle, an id "A 1"
        // must not put a bare space into the address.
        SetDocumentFromText(client.Read(paths.path + QString::fromUtf8(UrlEncode(ExpandedParam()))));
    } else {
        // A list's Param is a query such as "?filter=...", sent as written.
        const QString filter = Param.isEmpty() ? QString() : QStringLiteral("/") + ExpandedParam();
        // A Param of "?filter=x" arrives here as "/?filter=x", which makes the first request
        // "articles/?filter=x" for articles.
        SetDocumentFromText(ReadList(client, paths, filter));
    }
    LogExecuted(ActionTexts::FortnoxReadWith.arg(paths.path));
}

// Returns text and leaves the action's document as it is. An unknown type gives an empty string
// instead of the exception that Execute throws.
QString TFortnoxObjectAction::GetXml()
{
    const QString templateXml = TemplateText();
    if (!templateXml.trimmed().isEmpty())
        return templateXml;
    const std::optional<ObjectPaths> paths = PathsOf(ObjectType);
    if (!paths)
        return QString();
    // A list is asked for without Param, so this is the unfiltered first answer.
    if (!paths->listRoot.isEmpty())
        return Client().Read(paths->path);
    return Client().Read(paths->path + QString::fromUtf8(UrlEncode(ExpandedParam())));
}

const NameRules &TFortnoxObjectAction::GetNameRules() const
{
    // The base's rules are kept and the two token templates added, so names used in them are
    // covered too.
    static const NameRules rules = TXmlObjectAction::GetNameRules() + NameRules{
        {"AccessToken", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
        {"ClientSecret", NameRule::PercentDot, NameRule::PercentName, NameRule::ContainsNameDot},
    };
    return rules;
}
