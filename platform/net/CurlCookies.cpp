/*
 * Turns cookies into tab-separated cookie file lines and back, and moves whole lists of them into
 * and out of a libcurl handle. LoadCurlCookies writes its lines with CookieFileLine; CurlCookies
 * reads libcurl's lines with CookieFromFileLine and drops those it rejects. Both directions must
 * agree on the field order and on 0 as the mark of a session cookie.
 */
#include "platform/net/CurlCookies.h"

#include <QStringList>

#include <curl/curl.h>

#include <cmath>

namespace {

const QString HttpOnlyPrefix = QStringLiteral("#HttpOnly_");
// Days from the date-time origin (1899-12-30) to 1970-01-01.
constexpr double UnixEpochDays = 25569.0;
constexpr double SecondsPerDay = 86400.0;

QString flag(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

} // namespace

QString CookieFileLine(const TCookie &Cookie)
{
    // Days become seconds and are rounded, as fractions of a day are inexact in a double: 25570.5
    // gives 1.5 * 86400 = 129600.
    const qint64 expiry = Cookie.Expires == 0
                              ? 0
                              : qint64(std::llround((Cookie.Expires - UnixEpochDays) * SecondsPerDay));
    const QString domain = (Cookie.HttpOnly ? HttpOnlyPrefix : QString()) + Cookie.Domain;
    return QStringList{domain,
                       flag(Cookie.Domain.startsWith(QLatin1Char('.'))),
                       Cookie.Path.isEmpty() ? QStringLiteral("/") : Cookie.Path,
                       flag(Cookie.Secure),
                       QString::number(qMax<qint64>(expiry, 0)),
                       Cookie.Name,
                       Cookie.Value}
        .join(QLatin1Char('\t'));
}

bool CookieFromFileLine(const QString &Line, TCookie &Cookie)
{
    QString text = Line;
    // Tested before the plain "#", because an HTTP-only line starts with one too and would pass
    // for a remark.
    const bool httpOnly = text.startsWith(HttpOnlyPrefix);
    if (httpOnly)
        text.remove(0, HttpOnlyPrefix.size());
    else if (text.startsWith(QLatin1Char('#')))
        return false;
    const QStringList fields = text.split(QLatin1Char('\t'));
    if (fields.size() < 7)
        return false;
    bool ok = false;
    const qint64 expiry = fields.at(4).toLongLong(&ok);
    if (!ok)
        return false;
    // Cleared only once the line has passed, so a false answer leaves Cookie as it was.
    Cookie = TCookie();
    Cookie.Domain = fields.at(0);
    Cookie.Path = fields.at(2);
    Cookie.Secure = fields.at(3) == QLatin1String("TRUE");
    Cookie.Expires = expiry == 0 ? 0 : UnixEpochDays + double(expiry) / SecondsPerDay;
    Cookie.Name = fields.at(5);
    // A value that holds tabs was split as well; joining from field 6 on restores it.
    Cookie.Value = fields.mid(6).join(QLatin1Char('\t'));
    Cookie.HttpOnly = httpOnly;
    return true;
}

void LoadCurlCookies(CURL *Curl, const TCookieManager &Cookies)
{
    for (const TCookie &cookie : Cookies) {
        if (cookie.Domain.isEmpty() || cookie.Name.isEmpty())
            continue;
        curl_easy_setopt(Curl, CURLOPT_COOKIELIST, CookieFileLine(cookie).toUtf8().constData());
    }
}

TCookieManager CurlCookies(CURL *Curl)
{
    TCookieManager cookies;
    curl_slist *list = nullptr;
    if (curl_easy_getinfo(Curl, CURLINFO_COOKIELIST, &list) != CURLE_OK)
        return cookies;
    for (curl_slist *item = list; item; item = item->next) {
        TCookie cookie;
        if (CookieFromFileLine(QString::fromUtf8(item->data), cookie))
            cookies.append(cookie);
    }
    // The list belongs to the caller; the cookies hold copies of its text.
    curl_slist_free_all(list);
    return cookies;
}
