/*
 * Composes the address of each request as text and sends it. WithDatabase writes the common start,
 * with the database, user and password, and the callers append their own pairs; Tables and
 * MaxValue write theirs in full because their queries are laid out differently. Rows are added,
 * changed and deleted by address as well, so Get serves reading and writing alike. Get checks the
 * HTTP status only; the body is left to the checks in CdsAnswer.
 */
#include "actions/CdsRequest.h"

#include "actions/ActionHelpers.h"
#include "actions/ActionTexts.h"
#include "core/support/Base64.h"
#include "core/support/Exception.h"
#include "platform/net/HttpClient.h"

namespace {

// A field name or unique id: the few characters that would change the
// query's shape are escaped, everything else is written as it is.
QString QueryName(const QString &name)
{
    QString written;
    written.reserve(name.size());
    for (const QChar c : name) {
        switch (c.unicode()) {
        case u' ': written += QLatin1String("%20"); break;
        case u'&': written += QLatin1String("%26"); break;
        case u'#': written += QLatin1String("%23"); break;
        case u'=': written += QLatin1String("%3D"); break;
        // The percent sign itself must be escaped, or the name "a%26b" would be read back as
        // "a&b"; it goes out as "a%2526b". Each character of the name is looked at once, so the
        // escapes written here are not escaped again.
        case u'%': written += QLatin1String("%25"); break;
        default: written += c;
        }
    }
    return written;
}

// Every pair brings its own leading "&", and an empty list gives an empty text. The pairs City,
// Rome and Zip, 10 give "&City=Rome&Zip=10". Names and values are encoded differently: names by
// QueryName, values by UrlEncode.
QString Pairs(const QList<CdsPair> &pairs)
{
    QString text;
    for (const CdsPair &pair : pairs)
        text += u'&' + QueryName(pair.Field) + u'=' + QString::fromLatin1(UrlEncode(pair.Value));
    return text;
}

// Server + path + "?database=<id>&username=<user>&password=<pw>".
QString WithDatabase(const CdsSettings &settings, const char *path)
{
    return settings.Server + QLatin1String(path) + QLatin1String("?database=") + settings.DatabaseId
           + QLatin1String("&username=") + settings.UserName + QLatin1String("&password=")
           + CdsRequest::PasswordForm(settings.Password);
}

} // namespace

namespace CdsRequest {

QString PasswordForm(const QString &Password)
{
    QString form = EncodeBase64String(Password);
    // Both characters are removed on their own, so the form stays on one line whichever line end
    // the encoder writes.
    form.remove(u'\r');
    form.remove(u'\n');
    return form;
}

QString Tables(const CdsSettings &Settings)
{
    return Settings.Server + QLatin1String("/database-tables?username=") + Settings.UserName
           + QLatin1String("&password=") + PasswordForm(Settings.Password);
}

QString Fields(const CdsSettings &Settings)
{
    return WithDatabase(Settings, "/database-fields");
}

QString AllRows(const CdsSettings &Settings)
{
    return WithDatabase(Settings, "/database-feed");
}

QString EqualRows(const CdsSettings &Settings, const QList<CdsPair> &Filter)
{
    return WithDatabase(Settings, "/database-feed") + u'&' + Pairs(Filter);
}

// This request and NotEqualRows write the filter just as EqualRows does; the path alone tells the
// service how to compare.
QString ContainingRows(const CdsSettings &Settings, const QList<CdsPair> &Filter)
{
    return WithDatabase(Settings, "/database-feed-contain") + u'&' + Pairs(Filter);
}

QString NotEqualRows(const CdsSettings &Settings, const QList<CdsPair> &Filter)
{
    return WithDatabase(Settings, "/database-feed-not-equal") + u'&' + Pairs(Filter);
}

// The field is sent as a key with the fixed value "get", so City adds "&City=get". MaxValue
// instead sends the name as the value of "field".
QString DistinctValues(const CdsSettings &Settings, const QString &Field)
{
    return WithDatabase(Settings, "/database-feed-distinct") + u'&' + QueryName(Field) + QLatin1String("=get");
}

QString MaxValue(const CdsSettings &Settings, const QString &Field)
{
    // The field stands between the database and the user name, which is why WithDatabase cannot
    // supply the start of this address.
    return Settings.Server + QLatin1String("/database-find-value/max?database=") + Settings.DatabaseId
           + QLatin1String("&field=") + QueryName(Field) + QLatin1String("&username=") + Settings.UserName
           + QLatin1String("&password=") + PasswordForm(Settings.Password);
}

QString AddRow(const CdsSettings &Settings, const QList<CdsPair> &Values)
{
    return WithDatabase(Settings, "/database-add-row") + u'&' + Pairs(Values);
}

QString UpdateRow(const CdsSettings &Settings, const QString &UniqueId, const QList<CdsPair> &Values)
{
    // The id picks the row and the pairs follow with their own "&": id 7 and City, Rome give
    // "&unique_id=7&City=Rome". With no values the address ends after the id.
    return WithDatabase(Settings, "/database-update-row") + QLatin1String("&unique_id=") + QueryName(UniqueId)
           + Pairs(Values);
}

QString DeleteRow(const CdsSettings &Settings, const QString &UniqueId)
{
    return WithDatabase(Settings, "/database-delete-row") + QLatin1String("&unique_id=") + QueryName(UniqueId);
}

QByteArray Get(const QString &Url, const std::function<bool()> &Cancelled)
{
    HttpRequest request;
    request.Url = Url;
    request.UserAgent = ActionTexts::HttpUserAgent;
    request.ConnectTimeoutMs = ConnectTimeoutMs;
    request.InactivityTimeoutMs = InactivityTimeoutMs;
    // An empty function is the default, for callers that offer no way to cancel.
    request.Cancelled = Cancelled;
    const HttpResponse response = HttpClient::Perform(request);
    // Any status but 200 raises, other success codes such as 204 included. A 200 answer may still
    // report a failure in its body.
    if (response.Status != 200)
        throw Exception(ActionTexts::HttpErrorCode.arg(response.Status));
    return response.Body;
}

} // namespace CdsRequest
