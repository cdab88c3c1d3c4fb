/*
 * Sends one finished message to an SMTP server through libcurl. Send checks the login, the sender
 * and the recipients, builds the server URL, then sets up a CurlTransfer and runs it. During the
 * run, OnRead feeds the message out of an Exchange, and OnDebug notes the server's last reply
 * there. If the transfer fails, errorText joins that reply to libcurl's reason, and the result is
 * raised as ESmtpError.
 */
#include "platform/net/SmtpClient.h"

#include "platform/net/CurlTransfer.h"
#include "platform/net/NetSettings.h"
#include "platform/net/NetTexts.h"

#include <QUrl>

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace {

struct SlistDeleter
{
    void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};
using Slist = std::unique_ptr<curl_slist, SlistDeleter>;

// The message going out, and the server's last complete reply line.
struct Exchange
{
    QByteArray Message;
    qsizetype Sent = 0;
    QString LastReply;

    static size_t OnRead(char *buffer, size_t size, size_t count, void *self)
    {
        auto *exchange = static_cast<Exchange *>(self);
        // With a 100,000 byte message and a buffer of 65,536, the calls return 65,536, then
        // 34,464, then 0, which tells libcurl that the upload is complete.
        const size_t length = qMin(size * count, size_t(exchange->Message.size() - exchange->Sent));
        std::memcpy(buffer, exchange->Message.constData() + exchange->Sent, length);
        exchange->Sent += qsizetype(length);
        return length;
    }

    // Only the server's replies are kept: what goes out may hold the login.
    static int OnDebug(CURL *, curl_infotype type, char *data, size_t size, void *self)
    {
        if (type != CURLINFO_HEADER_IN)
            return 0;
        auto *exchange = static_cast<Exchange *>(self);
        // One call may bring several lines. Of "250-SIZE" and "250 OK" only the second is kept, as
        // the first has a hyphen in fourth place.
        for (const QByteArray &line : QByteArray(data, qsizetype(size)).split('\n')) {
            const QByteArray reply = line.trimmed();
            // The last line of a reply is three digits and a space.
            if (reply.size() >= 4 && reply.at(3) == ' ')
                exchange->LastReply = QString::fromUtf8(reply);
        }
        return 0;
    }
};

// SMTP commands end at a line break, so a value holding one could start a command of its own.
void refuseLineBreak(const QString &text)
{
    if (text.contains(u'\r') || text.contains(u'\n'))
        throw ESmtpError(NetTexts::SmtpLineBreak);
}

QString serverUrl(const SmtpOptions &options)
{
    QUrl url;
    url.setScheme(options.UseTls == SmtpOptions::Tls::Implicit ? QStringLiteral("smtps") : QStringLiteral("smtp"));
    url.setHost(options.Host, QUrl::StrictMode);
    url.setPort(options.Port);
    // The host is tested separately because a URL without a host can still count as valid.
    if (options.Host.isEmpty() || !url.isValid())
        throw ESmtpError(NetTexts::SmtpBadHost.arg(options.Host));
    return url.toString(QUrl::FullyEncoded);
}

long sslLevel(const SmtpOptions &options)
{
    switch (options.UseTls) {
    case SmtpOptions::Tls::None:
        return CURLUSESSL_NONE;
    case SmtpOptions::Tls::Implicit:
    case SmtpOptions::Tls::Require:
        return CURLUSESSL_ALL;
    case SmtpOptions::Tls::Explicit:
        break;
    }
    // CURLUSESSL_TRY goes on unencrypted when the server offers no STARTTLS. With a user name set
    // that would send the login in the clear, so TLS is then demanded.
    return options.UserName.isEmpty() ? CURLUSESSL_TRY : CURLUSESSL_ALL;
}

CurlTransfer::Limits limitsOf(const SmtpOptions &options)
{
    CurlTransfer::Limits limits;
    limits.ConnectTimeoutMs = options.ConnectTimeoutMs;
    limits.InactivityTimeoutMs = options.InactivityTimeoutMs;
    limits.CaFile = options.CaFile.isEmpty() ? NetSettings::program().CaFile : options.CaFile;
    limits.Cancelled = options.Cancelled;
    return limits;
}

QString errorText(QString text, const Exchange &exchange, const SmtpOptions &options)
{
    const QString &reply = exchange.LastReply;
    // Replies starting with 4 or 5 are refusals. A reply such as "250 OK" explains no failure and
    // is left out, as is one the text already holds.
    if ((reply.startsWith(u'4') || reply.startsWith(u'5')) && !text.contains(reply))
        text = NetTexts::SmtpServerSaid.arg(text, reply);
    // This comes after the reply is added, so a password echoed by the server is masked too. An
    // empty password is skipped, as replacing an empty text would put dots between all characters.
    if (!options.Password.isEmpty())
        text.replace(options.Password, QStringLiteral("..."));
    return text;
}

} // namespace

void SmtpClient::Send(const SmtpOptions &Options, const QString &EnvelopeFrom, const QStringList &Recipients,
                      const QByteArray &Message)
{
    refuseLineBreak(Options.UserName);
    refuseLineBreak(Options.Password);
    refuseLineBreak(EnvelopeFrom);
    if (Recipients.isEmpty())
        throw ESmtpError(NetTexts::SmtpNoRecipient);
    Slist recipients;
    for (const QString &recipient : Recipients) {
        refuseLineBreak(recipient);
        // The append copies the text, so the temporary may go at the end of the line.
        curl_slist *added = curl_slist_append(recipients.get(), ('<' + recipient.toUtf8() + '>').constData());
        if (!added)
            throw ESmtpError(QString::fromLatin1(curl_easy_strerror(CURLE_OUT_OF_MEMORY)));
        (void)recipients.release();
        recipients.reset(added);
    }
    const QString url = serverUrl(Options);

    CurlTransfer transfer(limitsOf(Options));
    Exchange exchange;
    exchange.Message = Message;
    CURL *curl = transfer.Handle();
    curl_easy_setopt(curl, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
    curl_easy_setopt(curl, CURLOPT_USE_SSL, sslLevel(Options));
    if (!Options.UserName.isEmpty()) {
        curl_easy_setopt(curl, CURLOPT_USERNAME, Options.UserName.toUtf8().constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, Options.Password.toUtf8().constData());
    }
    const QByteArray from = '<' + EnvelopeFrom.toUtf8() + '>';
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    // Announces the exact number of bytes OnRead will deliver in total.
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(Message.size()));
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, &Exchange::OnRead);
    curl_easy_setopt(curl, CURLOPT_READDATA, &exchange);
    // libcurl calls the debug function only in verbose mode; without this line LastReply would
    // stay empty.
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &Exchange::OnDebug);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &exchange);
    try {
        transfer.Perform(url);
    } catch (const EAbort &) {
        // A cancel passes through unchanged, so the caller can tell it from a failed send.
        throw;
    } catch (const Exception &error) {
        throw ESmtpError(errorText(error.message(), exchange, Options));
    }
}
