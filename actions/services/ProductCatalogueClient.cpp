/*
 * Fetches catalogue answers over HTTP as text, with the base address looked up in the settings for
 * every request.
 */
#include "actions/services/ProductCatalogueClient.h"

#include "actions/services/ServiceAddresses.h"
#include "actions/services/ServiceTexts.h"
#include "core/support/Exception.h"
#include "platform/net/HttpClient.h"

QString ProductCatalogueClient::Url(const QString &relativePath)
{
    return ServiceAddresses::Required(ServiceAddresses::program().ProductCatalogueUrl, QStringLiteral("ProductCatalogueUrl"))
           + relativePath;
}

QString ProductCatalogueClient::Get(const QString &relativePath) const
{
    HttpRequest request;
    request.Url = Url(relativePath);
    request.UserAgent = ServiceTexts::RestUserAgent;
    request.Headers = {QStringLiteral("Content-Type: application/json"), QStringLiteral("Accept: application/json"),
                       QStringLiteral("Accept-Charset: utf-8")};
    request.InactivityTimeoutMs = TimeoutMs;
    request.Cancelled = Cancelled;
    const HttpResponse response = HttpClient::Perform(request);
    // Other success codes count as errors too: a 204 raises "Error 204".
    if (response.Status != 200)
        throw Exception(ServiceTexts::RestErrorCode.arg(response.Status));
    return QString::fromUtf8(response.Body);
}

QString ProductCatalogueClient::GetAsObject(const QString &relativePath) const
{
    // Gives a bare list a named member to be read by: [1,2] becomes {"data":[1,2]}. The answer is
    // joined in without being parsed, so the result is valid JSON only when the answer is.
    return QStringLiteral("{\"data\":") + Get(relativePath) + u'}';
}
