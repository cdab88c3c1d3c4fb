/*
 * Declares the operations of one SOAP port type and offers a typed method for each, so callers
 * need not spell operation or parameter names. Description lists the parameter names of each
 * operation, and the method of the same name passes the operation's name with bare values to
 * InvokeText. Only position ties a value to its parameter, so both lists must change together.
 * GetOSDataServicePortType picks the settings from which NewOpenSolutionProxy makes the proxy
 * these methods are called on.
 */
#include "actions/services/OSDataServicePortType.h"

#include "actions/services/OpenSolutionOperations.h"

// Description reads Name, so it must not run from another file's static initialiser, where these
// strings may not exist yet.
const QString OSDataServicePortType::Name = QStringLiteral("OSDataServicePortType");
const QString OSDataServicePortType::ServiceName = QStringLiteral("OSDataService");
const QString OSDataServicePortType::PortName = QStringLiteral("OSDataServicePort");

SoapPortType OSDataServicePortType::Description(const QString &namespaceUri, const QString &serviceAddress)
{
    // The inventory port type is built with Literal instead, so the two descriptions are not
    // interchangeable.
    SoapPortType port = OpenSolutionPortType(Name, namespaceUri, SoapUse::Encoded);
    const QString key = QStringLiteral("ApiKey");
    port.Operations = {
        OpenSolutionOperation(QStringLiteral("GetArticles"),
                      {key, QStringLiteral("Query"), QStringLiteral("CategoryId"), QStringLiteral("OnlyActive"),
                       QStringLiteral("ArticleOrder"), QStringLiteral("ArticleSort"), QStringLiteral("Page"),
                       QStringLiteral("ItemsPerPage")},
                      serviceAddress),
        OpenSolutionOperation(QStringLiteral("GetArticleById"), {key, QStringLiteral("ArticleId")}, serviceAddress),
        OpenSolutionOperation(QStringLiteral("GetArticleCategories"), {key}, serviceAddress),
        OpenSolutionOperation(QStringLiteral("GetArticleCategoryById"), {key, QStringLiteral("ArticleCategoryId")},
                      serviceAddress),
        OpenSolutionOperation(QStringLiteral("GetAccounts"), {key}, serviceAddress),
        OpenSolutionOperation(QStringLiteral("SaveArticle"), {key, QStringLiteral("ArticleXml")}, serviceAddress),
        OpenSolutionOperation(QStringLiteral("SaveArticleCategory"), {key, QStringLiteral("ArticleCategoryXml")},
                      serviceAddress),
    };
    return port;
}

// All eight values are text, so the compiler cannot notice two swapped ones; ArticleOrder comes
// before ArticleSort here as in Description.
QString OSDataServicePortType::GetArticles(const QString &ApiKey, const QString &Query, const QString &CategoryId,
                                           const QString &OnlyActive, const QString &ArticleOrder,
                                           const QString &ArticleSort, const QString &Page,
                                           const QString &ItemsPerPage)
{
    return InvokeText(QStringLiteral("GetArticles"),
                      {ApiKey, Query, CategoryId, OnlyActive, ArticleOrder, ArticleSort, Page, ItemsPerPage});
}

QString OSDataServicePortType::GetArticleById(const QString &ApiKey, const QString &ArticleId)
{
    return InvokeText(QStringLiteral("GetArticleById"), {ApiKey, ArticleId});
}

QString OSDataServicePortType::GetArticleCategories(const QString &ApiKey)
{
    return InvokeText(QStringLiteral("GetArticleCategories"), {ApiKey});
}

QString OSDataServicePortType::GetArticleCategoryById(const QString &ApiKey, const QString &ArticleCategoryId)
{
    return InvokeText(QStringLiteral("GetArticleCategoryById"), {ApiKey, ArticleCategoryId});
}

QString OSDataServicePortType::GetAccounts(const QString &ApiKey)
{
    return InvokeText(QStringLiteral("GetAccounts"), {ApiKey});
}

// The article document travels as the text of the one parameter ArticleXml, so the caller builds
// the XML beforehand.
QString OSDataServicePortType::SaveArticle(const QString &ApiKey, const QString &ArticleXml)
{
    return InvokeText(QStringLiteral("SaveArticle"), {ApiKey, ArticleXml});
}

QString OSDataServicePortType::SaveArticleCategory(const QString &ApiKey, const QString &ArticleCategoryXml)
{
    return InvokeText(QStringLiteral("SaveArticleCategory"), {ApiKey, ArticleCategoryXml});
}

std::unique_ptr<OSDataServicePortType> GetOSDataServicePortType(bool UseWSDL, const QString &Addr)
{
    const ServiceAddresses addresses = ServiceAddresses::program();
    // The setting's value and its name go in side by side and must be changed as a pair, since an
    // error names the key; the namespace comes from the settings even when Addr is given.
    return NewOpenSolutionProxy<OSDataServicePortType>(UseWSDL, Addr, addresses.OpenSolutionDataUrl,
                                                       QStringLiteral("OpenSolutionDataUrl"),
                                                       addresses.OpenSolutionDataNamespace);
}
