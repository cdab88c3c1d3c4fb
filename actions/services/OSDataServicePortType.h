#pragma once

#include "actions/services/ServiceAddresses.h"
#include "actions/services/SoapProxy.h"

#include <memory>

// The point-of-sale data service ("OSDataService", port
// "OSDataServicePort"): articles, article categories and accounts. RPC
// style with encoded parameters in "ISO-8859-1"; every parameter and result
// is a text, the results XML documents or numbers. Only the operations the
// connector actions use are declared.
class OSDataServicePortType : public SoapProxy
{
public:
    static const QString Name;
    static const QString ServiceName;
    static const QString PortName;

    // The port type in the given namespace, its SOAP actions made of the
    // service's address.
    static SoapPortType Description(const QString &namespaceUri, const QString &serviceAddress);

    explicit OSDataServicePortType(const SoapPortType &description)
        : SoapProxy(description)
    {
    }

    QString GetArticles(const QString &ApiKey, const QString &Query, const QString &CategoryId,
                        const QString &OnlyActive, const QString &ArticleOrder, const QString &ArticleSort,
                        const QString &Page, const QString &ItemsPerPage);
    QString GetArticleById(const QString &ApiKey, const QString &ArticleId);
    QString GetArticleCategories(const QString &ApiKey);
    QString GetArticleCategoryById(const QString &ApiKey, const QString &ArticleCategoryId);
    QString GetAccounts(const QString &ApiKey);
    QString SaveArticle(const QString &ApiKey, const QString &ArticleXml);
    QString SaveArticleCategory(const QString &ApiKey, const QString &ArticleCategoryXml);
};

// A new proxy bound to the service's endpoint: Addr when given, else the
// setting "OpenSolutionDataUrl" (an error naming the key when it is not
// set). With UseWSDL the address is kept as the service description's
// location with the service and port names instead; the SOAP client never
// fetches a description, so such a proxy needs its URL set before a call.
std::unique_ptr<OSDataServicePortType> GetOSDataServicePortType(bool UseWSDL = false, const QString &Addr = QString());
