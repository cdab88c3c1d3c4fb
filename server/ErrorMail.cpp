#include "server/ErrorMail.h"

#include "core/support/Exception.h"
#include "server/ErrorLog.h"
#include "server/ServerTexts.h"

#include <QDateTime>
#include <QRegularExpression>

#include <curl/curl.h>

#include <cstring>
#include <memory>

namespace {

QStringList recipientsOf(const QString &sendTo)
{
    QStringList recipients;
    for (const QString &part : sendTo.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        const QString address = part.trimmed();
        if (!address.isEmpty())
            recipients += address;
    }
    return recipients;
}

// Header values never carry a line break into the next header.
QString oneLine(QString text)
{
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

struct Upload
{
    QByteArray data;
    qsizetype offset = 0;
};

size_t readPayload(char *buffer, size_t size, size_t count, void *userData)
{
    auto *upload = static_cast<Upload *>(userData);
    const size_t room = size * count;
    const size_t left = size_t(upload->data.size() - upload->offset);
    const size_t length = qMin(room, left);
    std::memcpy(buffer, upload->data.constData() + upload->offset, length);
    upload->offset += qsizetype(length);
    return length;
}

void initCurlOnce()
{
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised)
        throw Exception(QStringLiteral("The mail library cannot be initialised."));
}

void send(const ErrorMailSettings &settings, const QByteArray &message)
{
    initCurlOnce();
    const QStringList recipients = recipientsOf(settings.SendTo);
    if (recipients.isEmpty())
        throw Exception(QStringLiteral("No recipient."));
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), &curl_easy_cleanup);
    if (!curl)
        throw Exception(QStringLiteral("The mail client cannot be made."));
    const bool implicitTls = settings.TLS == TJuxtornTrigger::utUseImplicitTLS;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(implicitTls ? QStringLiteral("smtps") : QStringLiteral("smtp"),
                                    settings.Host)
                               .arg(settings.Port)
                               .toUtf8();
    const QByteArray from = '<' + settings.UserName.toUtf8() + '>';
    const QByteArray user = settings.UserName.toUtf8();
    const QByteArray password = settings.Password.toUtf8();
    curl_slist *rcpt = nullptr;
    QList<QByteArray> addresses;
    for (const QString &recipient : recipients)
        addresses += '<' + recipient.toUtf8() + '>';
    for (const QByteArray &address : addresses)
        rcpt = curl_slist_append(rcpt, address.constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcptList(rcpt, &curl_slist_free_all);

    Upload upload{message};
    char errorBuffer[CURL_ERROR_SIZE] = {};
    CURL *c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT, 30L);
    curl_easy_setopt(c, CURLOPT_TIMEOUT, 120L);
    curl_easy_setopt(c, CURLOPT_MAIL_FROM, from.constData());
    curl_easy_setopt(c, CURLOPT_MAIL_RCPT, rcptList.get());
    curl_easy_setopt(c, CURLOPT_READFUNCTION, readPayload);
    curl_easy_setopt(c, CURLOPT_READDATA, &upload);
    curl_easy_setopt(c, CURLOPT_UPLOAD, 1L);
    // STARTTLS is required whenever TLS was asked for, so the password never
    // travels in clear; the server's certificate is verified.
    if (!implicitTls && settings.TLS != TJuxtornTrigger::utNoTLSSupport)
        curl_easy_setopt(c, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    if (!settings.UserName.isEmpty()) {
        curl_easy_setopt(c, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(c, CURLOPT_PASSWORD, password.constData());
    }
    const CURLcode result = curl_easy_perform(c);
    if (result != CURLE_OK) {
        const QString reason = errorBuffer[0] ? QString::fromUtf8(errorBuffer)
                                              : QString::fromUtf8(curl_easy_strerror(result));
        throw Exception(reason);
    }
}

} // namespace

ErrorMailSettings ErrorMailSettings::Of(const TJuxtornTrigger &Trigger)
{
    ErrorMailSettings settings;
    settings.Host = Trigger.Host;
    settings.Port = Trigger.Port;
    settings.UserName = Trigger.UserName;
    settings.Password = Trigger.Password;
    settings.SendTo = Trigger.SendTo;
    settings.Authenticate = Trigger.Authenticate;
    settings.TLS = Trigger.TLS;
    return settings;
}

QByteArray ErrorMailMessage(const ErrorMailSettings &Settings, const QString &Body, const QString &TriggerName)
{
    QStringList to;
    for (const QString &recipient : recipientsOf(Settings.SendTo))
        to += u'<' + oneLine(recipient) + u'>';
    const QString date = QDateTime::currentDateTime().toString(Qt::RFC2822Date);
    QString body = Body;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    body.replace(u'\n', QStringLiteral("\r\n"));
    const QString text = QStringLiteral("Date: %1\r\n"
                                        "From: \"%2\" <%3>\r\n"
                                        "To: %4\r\n"
                                        "Subject: %5\r\n"
                                        "X-Mailer: %6\r\n"
                                        "MIME-Version: 1.0\r\n"
                                        "Content-Type: text/plain; charset=utf-8\r\n"
                                        "Content-Transfer-Encoding: 8bit\r\n"
                                        "\r\n"
                                        "%7\r\n")
                             .arg(oneLine(date), ServerTexts::MailSenderName, oneLine(Settings.UserName),
                                  to.join(QStringLiteral(", ")),
                                  oneLine(ServerTexts::ErrorMailSubject + TriggerName), ServerTexts::MailAgentName,
                                  body);
    return text.toUtf8();
}

void SendErrorMail(const ErrorMailSettings &Settings, const QString &Body, const QString &TriggerName)
{
    try {
        send(Settings, ErrorMailMessage(Settings, Body, TriggerName));
    } catch (const std::exception &e) {
        LogError(ServerTexts::ErrorSendingErrorMail + QString::fromUtf8(e.what()));
    }
}
