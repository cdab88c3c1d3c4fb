#pragma once

#include "core/script/ICookieManager.h"
#include "platform/net/NetErrors.h"
#include "platform/net/NetSettings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

// One part of a multipart/form-data body. A part with a FileName is sent as
// a file (its Content is the file's bytes); ContentType may stay empty.
struct HttpFormField
{
    QString Name;
    QByteArray Content;
    QString FileName;
    QString ContentType;
    // Sent as the part's Content-Transfer-Encoding ("8bit", "binary",
    // "base64" or "quoted-printable"; the last two encode the content).
    QString TransferEncoding = QString();
};

// One HTTP or HTTPS request, sent synchronously on the calling thread.
struct HttpRequest
{
    QString Url;
    // Sent as written: "GET", "POST", "PUT", "DELETE", "HEAD", "PATCH" ...
    QByteArray Method = QByteArrayLiteral("GET");
    // Extra header lines, "Name: value" each, sent as written after the
    // client's own (a line "Name:" removes a header the client would send).
    // A line holding CR or LF is refused (EHttpError) rather than sent.
    QStringList Headers;
    // The body; sent for every method when not empty, and as an empty body
    // for POST and PUT. Ignored when Form holds fields.
    QByteArray Body;
    // When not empty the body is multipart/form-data of these fields.
    QList<HttpFormField> Form;
    // Empty: libcurl's own user agent line is not sent either.
    QString UserAgent;
    bool FollowRedirects = true;
    int MaxRedirects = 20;
    // Asks for gzip or deflate and hands out the decoded body.
    bool AcceptCompressed = true;
    // Connecting (name lookup, TCP and TLS handshake), in milliseconds.
    int ConnectTimeoutMs = 30000;
    // The longest time without a byte moving either way once connected, in
    // milliseconds; 0 waits for ever (a cancel still ends the wait).
    int InactivityTimeoutMs = 30000;
    // A longer answer body (after decoding) ends the transfer with an error.
    // Below 0: the program's setting (NetSettings::program()).
    qint64 MaxAnswerBytes = -1;
    // A PEM bundle of the trusted roots. Empty: the program's "CAFile"
    // setting, else the system's roots. Peer and host name are always
    // checked, over TLS 1.2 or newer.
    QString CaFile;
    // Polled during the transfer (at least about once a second); answering
    // true aborts it with EAbort.
    std::function<bool()> Cancelled;
    // When set, the cookie store of this request starts with these cookies
    // and, after the answer, holds every cookie the client then has.
    // When null, cookies live for this request only (across its redirects).
    TCookieManager *Cookies = nullptr;
};

// The answer to the last request of a transfer (after redirects).
struct HttpResponse
{
    int Status = 0;
    // "HTTP/1.1 404 Not Found", without the line end.
    QString StatusLine;
    // The raw header lines of the answer, "Name: value", without the status
    // line, line ends and the blank line that ends them.
    QStringList HeaderLines;
    // The body, decoded when it came compressed.
    QByteArray Body;
};

// Sends one request over libcurl's easy interface. Every status is an
// answer (HttpResponse::Status tells it); a failure to get one (name lookup,
// connection, TLS, time-out, size limit, a header line holding a line
// break) raises EHttpError, whose text never holds the URL (it may carry a
// password). A cancel raises EAbort.
class HttpClient
{
public:
    static HttpResponse Perform(const HttpRequest &Request);
};
