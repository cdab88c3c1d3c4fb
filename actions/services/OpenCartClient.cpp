#include "actions/services/OpenCartClient.h"

#include "actions/services/ServiceTexts.h"
#include "core/json/TqzJSONDocument.h"
#include "core/support/Exception.h"
#include "platform/net/HttpClient.h"

#include <QUrl>

namespace {

// The array of a page's "data" member, or null when the page has none.
TqzJSONArray *DataArray(const TqzJSONDocument &page)
{
    return dynamic_cast<TqzJSONArray *>(page.FindItem(u"/data"));
}

// Whether the page's "success" member is the value false.
bool Failed(const TqzJSONDocument &page)
{
    const auto *success = dynamic_cast<const TqzJSONPair *>(page.FindItem(u"/success"));
    return success && success->ValueType == jvtBool && !success->Value.toBool();
}

QString PagePath(const QString &relativePath, int page)
{
    return relativePath + QStringLiteral("/limit/%1/page/%2").arg(OpenCartClient::PageSize).arg(page);
}

} // namespace

OpenCartClient::OpenCartClient(QString Domain, QString SecretKey)
    : m_domain(std::move(Domain))
    , m_secretKey(std::move(SecretKey))
{
}

QString OpenCartClient::Url(const QString &relativePath) const
{
    return QStringLiteral("https://") + m_domain + QStringLiteral("/api/rest_admin/") + relativePath;
}

QString OpenCartClient::UrlForLog(const QString &url)
{
    const QUrl parsed(url);
    return parsed.userInfo().isEmpty() ? url : parsed.toString(QUrl::RemoveUserInfo);
}

QString OpenCartClient::Send(const QByteArray &method, const QString &relativePath, const QByteArray &body) const
{
    // The client would refuse such a header line with the line in its
    // message, and the line carries the key.
    if (m_secretKey.contains(u'\r') || m_secretKey.contains(u'\n'))
        throw Exception(ServiceTexts::OpenCartKeyLineBreak);
    HttpRequest request;
    request.Url = Url(relativePath);
    request.Method = method;
    request.UserAgent = ServiceTexts::RestUserAgent;
    request.Headers = {QStringLiteral("Content-Type: application/json"), QStringLiteral("Accept: application/json"),
                       QStringLiteral("Accept-Charset: utf-8"),
                       QStringLiteral("X-Oc-Restadmin-Id: ") + m_secretKey};
    request.Body = body;
    request.Cancelled = Cancelled;
    const HttpResponse response = HttpClient::Perform(request);
    if (response.Status != 200)
        throw Exception(ServiceTexts::RestErrorCode.arg(response.Status));
    if (Answered)
        Answered(UrlForLog(request.Url));
    return QString::fromUtf8(response.Body);
}

// The pages are joined as documents, not as texts: a page with an empty
// array, blanks around the tokens or members after "data" still give one
// valid document.
std::unique_ptr<TqzJSONDocument> OpenCartClient::GetAllPages(const QString &relativePath) const
{
    auto joined = std::make_unique<TqzJSONDocument>();
    joined->Parse(Send("GET", PagePath(relativePath, 1)));
    TqzJSONArray *data = DataArray(*joined);
    if (Failed(*joined) || !data || data->Items.empty())
        return joined;
    for (int page = 2;; ++page) {
        TqzJSONDocument next;
        next.Parse(Send("GET", PagePath(relativePath, page)));
        TqzJSONArray *more = DataArray(next);
        // No later page can hold data once a page comes back empty.
            if (Failed(next) || !more || more->Items.empty())
            break;
        for (auto &item : more->Items)
            data->Items.push_back(std::move(item));
    }
    return joined;
}
