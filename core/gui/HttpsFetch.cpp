/*
 * Fetches the body of an HTTPS address and follows redirects itself. Each target returns to the
 * top of the loop and must pass the same scheme check before it is requested; only a 2xx answer
 * yields a body.
 */
#include "core/gui/HttpsFetch.h"

#include "core/gui/GuiTexts.h"
#include "core/support/Exception.h"
#include "platform/net/HttpClient.h"

#include <QUrl>

namespace {

constexpr int MaxRedirects = 10;

bool isHttps(const QUrl &url)
{
    return url.isValid() && url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0;
}

QString locationOf(const HttpResponse &response)
{
    for (const QString &line : response.HeaderLines) {
        const qsizetype colon = line.indexOf(u':');
        // Splits at the first colon only, so colons inside the address stay in the value. Lines
        // without a colon are passed over.
        if (colon > 0 && line.left(colon).trimmed().compare(QLatin1String("Location"), Qt::CaseInsensitive) == 0)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

} // namespace

QByteArray FetchHttps(const QString &Url, qint64 MaxBytes, const std::function<bool()> &Cancelled)
{
    QUrl url(Url);
    // Hop 0 is the original request, so 10 redirects allow 11 requests in all.
    for (int hop = 0; hop <= MaxRedirects; ++hop) {
        if (!isHttps(url))
            throw Exception(GuiTexts::NotHttps);
        HttpRequest request;
        request.Url = url.toString(QUrl::FullyEncoded);
        request.UserAgent = GuiTexts::VersionCheckUserAgent;
        // Redirects are followed here, so each target is checked first.
        request.FollowRedirects = false;
        request.MaxAnswerBytes = MaxBytes;
        request.Cancelled = Cancelled;
        const HttpResponse response = HttpClient::Perform(request);
        if (response.Status >= 300 && response.Status < 400) {
            const QString location = locationOf(response);
            // A 3xx answer without a Location also ends in the redirect error below.
            if (location.isEmpty())
                break;
            // A relative Location is completed from the current address: "/b" keeps its scheme and
            // host.
            url = url.resolved(QUrl(location));
            continue;
        }
        if (response.Status < 200 || response.Status >= 300)
            throw Exception(QStringLiteral("The server answered %1").arg(response.StatusLine));
        return response.Body;
    }
    throw Exception(QStringLiteral("The server answered with too many redirects"));
}
