/*
 * Turns one HttpRequest into options on a libcurl easy handle, runs the transfer and hands back
 * what came in. The handle comes from a CurlTransfer, which is given the time, size and cancel
 * limits first. While it runs, libcurl calls onHeader and onBody, which both write into one Answer
 * local to Perform. The status and the cookies are read from the handle afterwards, so those steps
 * must stay behind the transfer.
 */
#include "platform/net/HttpClient.h"

#include "platform/net/CurlCookies.h"
#include "platform/net/CurlTransfer.h"
#include "platform/net/NetTexts.h"

#include <curl/curl.h>

#include <memory>

namespace {

struct SlistDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

struct MimeDeleter
{
    void operator()(curl_mime *mime) const { curl_mime_free(mime); }
};
using Mime = std::unique_ptr<curl_mime, MimeDeleter>;

// What the callbacks fill while the answer comes in.
struct Answer
{
    CurlTransfer *Transfer = nullptr;
    HttpResponse Response;
};

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *answer = static_cast<Answer *>(user);
    const size_t bytes = size * count;
    // The transfer hears of the bytes first and may refuse them. Returning 0, which differs from
    // the count handed over, makes libcurl end the transfer, and the refused bytes never reach
    // Body. libcurl decodes before it calls, so a compressed answer is counted at its unpacked
    // size.
    if (!answer->Transfer->Receive(qint64(bytes)))
        return 0;
    answer->Response.Body.append(data, qsizetype(bytes));
    return bytes;
}

// Header lines of every answer of the transfer arrive here; a status line
// starts a new answer (after a redirect, or a "100 Continue"), so only the
// last answer's lines remain.
size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    auto *answer = static_cast<Answer *>(user);
    const size_t bytes = size * count;
    QString line = QString::fromLatin1(data, qsizetype(bytes));
    while (line.endsWith(QLatin1Char('\n')) || line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    if (line.startsWith(QLatin1String("HTTP/"))) {
        answer->Response.StatusLine = line;
        answer->Response.HeaderLines.clear();
    } else if (!line.isEmpty()) {
        answer->Response.HeaderLines.append(line);
    }
    return bytes;
}

Slist headerList(const HttpRequest &Request)
{
    Slist list;
    for (const QString &line : Request.Headers) {
        // Checked before the line is added. The error names only what stands before the first
        // colon: "X-Key: a\nb" is reported as "X-Key", without its value.
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')))
            throw EHttpError(NetTexts::HeaderLineBreak.arg(line.section(QLatin1Char(':'), 0, 0)));
        curl_slist *added = curl_slist_append(list.get(), line.toUtf8().constData());
        if (!added)
            throw EHttpError(QString::fromLatin1(curl_easy_strerror(CURLE_OUT_OF_MEMORY)));
        // For a list that is not empty, curl_slist_append returns the same head again, so reset()
        // without release() would free the list just extended. When the append fails, the old list
        // is still owned and is freed by the throw.
        list.release();
        list.reset(added);
    }
    return list;
}

Mime formBody(CURL *curl, const QList<HttpFormField> &Form)
{
    Mime mime(curl_mime_init(curl));
    for (const HttpFormField &field : Form) {
        curl_mimepart *part = curl_mime_addpart(mime.get());
        curl_mime_name(part, field.Name.toUtf8().constData());
        // The explicit size lets the content hold zero bytes; libcurl copies it into the part.
        curl_mime_data(part, field.Content.constData(), size_t(field.Content.size()));
        if (!field.FileName.isEmpty())
            curl_mime_filename(part, field.FileName.toUtf8().constData());
        if (!field.ContentType.isEmpty())
            curl_mime_type(part, field.ContentType.toUtf8().constData());
        if (!field.TransferEncoding.isEmpty()
            && curl_mime_encoder(part, field.TransferEncoding.toLatin1().constData()) != CURLE_OK)
            throw EHttpError(NetTexts::UnknownTransferEncoding.arg(field.TransferEncoding));
    }
    return mime;
}

void setMethodAndBody(CURL *curl, const HttpRequest &Request)
{
    const QByteArray method = Request.Method.toUpper();
    const bool sendsBody = !Request.Body.isEmpty() || method == "POST" || method == "PUT";
    if (method == "HEAD")
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    else if (sendsBody) {
        // The size must be set before COPYPOSTFIELDS, which copies that many bytes at once;
        // without it libcurl would stop at the first zero byte.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(Request.Body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, Request.Body.constData());
    }
    // Setting the post fields makes the request a POST, so a PUT with a body gets its method word
    // here, as does a DELETE without one.
    if (method != "GET" && method != "HEAD" && method != "POST")
        curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, method.constData());
}

} // namespace

HttpResponse HttpClient::Perform(const HttpRequest &Request)
{
    const NetSettings settings = NetSettings::program();
    CurlTransfer::Limits limits;
    limits.ConnectTimeoutMs = Request.ConnectTimeoutMs;
    limits.InactivityTimeoutMs = Request.InactivityTimeoutMs;
    // Only a negative value falls back to the program's setting: -1 takes settings.MaxAnswerBytes,
    // while 0 is passed on as 0.
    limits.MaxReceivedBytes = Request.MaxAnswerBytes >= 0 ? Request.MaxAnswerBytes : settings.MaxAnswerBytes;
    limits.CaFile = Request.CaFile.isEmpty() ? settings.CaFile : Request.CaFile;
    limits.Cancelled = Request.Cancelled;

    CurlTransfer transfer(limits);
    CURL *curl = transfer.Handle();
    Answer answer;
    answer.Transfer = &transfer;

    const QByteArray url = Request.Url.toUtf8();
    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    // Both lists are needed: this one covers the first URL, the next one the targets of redirects,
    // so a redirect to a file: URL fails.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, Request.FollowRedirects ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, long(Request.MaxRedirects));
    if (Request.AcceptCompressed)
        curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
    const QByteArray agent = Request.UserAgent.toUtf8();
    if (!agent.isEmpty())
        curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.constData());

    // libcurl keeps the pointer and not a copy, so the list must live until the transfer has
    // ended; the same holds for the form below.
    const Slist headers = headerList(Request);
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    Mime form;
    if (!Request.Form.isEmpty()) {
        form = formBody(curl, Request.Form);
        curl_easy_setopt(curl, CURLOPT_MIMEPOST, form.get());
        if (Request.Method.toUpper() != "POST")
            curl_easy_setopt(curl, CURLOPT_CUSTOMREQUEST, Request.Method.toUpper().constData());
    } else {
        setMethodAndBody(curl, Request);
    }

    // Setting this option turns on the cookie engine, so a cookie set by a redirect is sent with
    // the next request even when Request.Cookies is null.
    curl_easy_setopt(curl, CURLOPT_COOKIEFILE, "");
    if (Request.Cookies)
        LoadCurlCookies(curl, *Request.Cookies);

    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &answer);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &onHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &answer);

    // If this throws, nothing below runs, and the caller's cookie store keeps the cookies it had
    // before the request.
    transfer.Perform(Request.Url);

    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    answer.Response.Status = int(status);
    if (Request.Cookies)
        *Request.Cookies = CurlCookies(curl);
    return answer.Response;
}
