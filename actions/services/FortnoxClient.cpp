/*
 * Sends XML requests over HTTP to one base address and turns each answer into text, bytes or a
 * raised Exception. Read and Save both go through Send, which joins the address and tokens fixed
 * at construction with the timeout and cancel hook as they stand at the call. Send hands back the
 * status unjudged: Read accepts 200 alone, while Save accepts any 2xx and searches a failed
 * answer's body for the error to raise. PagePath builds the relative paths of further list pages
 * without sending anything.
 */
#include "actions/services/FortnoxClient.h"

#include "actions/services/ServiceAddresses.h"
#include "actions/services/ServiceTexts.h"
#include "core/support/Exception.h"
#include "platform/net/HttpClient.h"
#include "platform/xml/XmlDocument.h"

#include <optional>

namespace {

// The first child element of that name, compared without regard to case.
XmlNode ChildNamed(const XmlNode &parent, const QString &name)
{
    for (XmlNode child = parent.FirstChild(); !child.IsNull(); child = child.NextSibling()) {
        if (child.NodeKind() == XmlNode::Element && child.Name().compare(name, Qt::CaseInsensitive) == 0)
            return child;
    }
    return XmlNode();
}

// "Error " + Code + ", " + Message of an error answer; nothing when the
// body is no XML or lacks either element.
std::optional<QString> ErrorInformation(const QByteArray &body)
{
    try {
        XmlDocument doc;
        doc.LoadFromText(QString::fromUtf8(body));
        const XmlNode information = ChildNamed(doc.Top(), QStringLiteral("ErrorInformation"));
        const XmlNode code = ChildNamed(information, QStringLiteral("Code"));
        const XmlNode message = ChildNamed(information, QStringLiteral("Message"));
        if (code.IsNull() || message.IsNull())
            return std::nullopt;
        // Both values go in by one arg call, so a "%1" or "%2" inside the service's message stays
        // as it is.
        return ServiceTexts::FortnoxSaveError.arg(code.Value(), message.Value());
    } catch (const Exception &) {
        // A body that cannot be parsed must not hide the HTTP failure; Save then raises the status
        // line.
        return std::nullopt;
    }
}

// Cuts trailing characters up to U+0020, control characters included, but not a no-break space;
// "ab\r\n" goes from 4 characters to 2.
QString WithoutTrailingWhiteSpace(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).unicode() <= u' ')
        --end;
    return text.left(end);
}

} // namespace

FortnoxClient::FortnoxClient(QString AccessToken, QString ClientSecret)
    : m_baseUrl(BaseUrl())
    , m_accessToken(std::move(AccessToken))
    , m_clientSecret(std::move(ClientSecret))
{
}

QString FortnoxClient::BaseUrl()
{
    return ServiceAddresses::Required(ServiceAddresses::program().FortnoxUrl, QStringLiteral("FortnoxUrl"));
}

FortnoxClient::Answer FortnoxClient::Send(const QByteArray &method, const QString &relativePath,
                                          const QByteArray &body) const
{
    HttpRequest request;
    // No slash is put between the parts, so the base must end with one and the path start without.
    request.Url = m_baseUrl + relativePath;
    request.Method = method;
    request.UserAgent = ServiceTexts::RestUserAgent;
    // A token holding a line break is refused by the client, whose message
    // names the header only.
    request.Headers = {QStringLiteral("Access-Token: ") + m_accessToken,
                       QStringLiteral("Client-Secret: ") + m_clientSecret,
                       QStringLiteral("Content-Type: application/xml; charset=utf-8"),
                       QStringLiteral("Accept: application/xml")};
    request.Body = body;
    request.InactivityTimeoutMs = TimeoutMs;
    request.Cancelled = Cancelled;
    const HttpResponse response = HttpClient::Perform(request);
    return {response.Status, response.StatusLine, response.Body};
}

QString FortnoxClient::Read(const QString &relativePath) const
{
    const Answer answer = Send(QByteArrayLiteral("GET"), relativePath, {});
    if (answer.Status != 200)
        throw Exception(ServiceTexts::RestErrorCode.arg(answer.Status));
    return WithoutTrailingWhiteSpace(QString::fromUtf8(answer.Body));
}

QByteArray FortnoxClient::Save(const QByteArray &method, const QString &relativePath, const QByteArray &body) const
{
    const Answer answer = Send(method, relativePath, body);
    if (answer.Status >= 200 && answer.Status < 300)
        return answer.Body;
    throw Exception(ErrorInformation(answer.Body).value_or(answer.StatusLine));
}

// The filter must bring its own "?": "articles" with "/?filter=x" and page 2 gives
// "articles/?filter=x&page=2", without a filter "articles/?page=2".
QString FortnoxClient::PagePath(const QString &listPath, const QString &filter, int page)
{
    if (!filter.isEmpty())
        return listPath + filter + QStringLiteral("&page=") + QString::number(page);
    return listPath + QStringLiteral("/?page=") + QString::number(page);
}
