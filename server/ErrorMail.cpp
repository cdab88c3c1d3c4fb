/*
 * Turns a trigger's mail settings and an error text into a plain-text message and passes it to the
 * SMTP client. ErrorMailSettings::Of takes the copy that the other functions work from.
 * SendErrorMail builds the message and sends it, and writes a failure to the error log instead of
 * passing it on. The To header and the delivery list both come from recipientsOf, so they name the
 * same addresses.
 */
#include "server/ErrorMail.h"

#include "core/support/Exception.h"
#include "platform/net/SmtpClient.h"
#include "server/ErrorLog.h"
#include "server/ServerTexts.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

QStringList recipientsOf(const QString &sendTo)
{
    QStringList recipients;
    for (const QString &part : sendTo.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts)) {
        // Splitting drops empty parts but not blank ones: "one; ,two" yields a part of one space,
        // which only the check after trimming removes.
        const QString address = part.trimmed();
        if (!address.isEmpty())
            recipients += address;
    }
    return recipients;
}

// Header values never carry a line break into the next header.
QString oneLine(QString text)
{
    // Each character is replaced on its own, so a CR LF pair becomes two spaces.
    return text.replace(u'\r', u' ').replace(u'\n', u' ');
}

SmtpOptions::Tls tlsMode(TJuxtornTrigger::TUseTLS tls)
{
    // There is no default case, so a value not listed here also ends at Require, not at an
    // unencrypted connection.
    switch (tls) {
    case TJuxtornTrigger::utNoTLSSupport:
        return SmtpOptions::Tls::None;
    case TJuxtornTrigger::utUseImplicitTLS:
        return SmtpOptions::Tls::Implicit;
    case TJuxtornTrigger::utUseRequireTLS:
    case TJuxtornTrigger::utUseExplicitTLS:
        break;
    }
    // STARTTLS is required whenever TLS was asked for, so the password
    // never travels in clear.
    return SmtpOptions::Tls::Require;
}

void send(const ErrorMailSettings &settings, const QByteArray &message)
{
    SmtpOptions options;
    options.Host = settings.Host;
    options.Port = settings.Port;
    options.UserName = settings.UserName;
    options.Password = settings.Password;
    options.UseTls = tlsMode(settings.TLS);
    options.ConnectTimeoutMs = 30000;
    options.InactivityTimeoutMs = 120000;
    // The account name doubles as the envelope sender, matching the From header.
    SmtpClient::Send(options, settings.UserName, recipientsOf(settings.SendTo), message);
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
    // Every line end is first reduced to LF and then widened to CR LF. Widening directly would
    // turn an existing CR LF into CR CR LF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    body.replace(u'\n', QStringLiteral("\r\n"));
    // All values go in through one arg call, which substitutes in a single pass, so a "%1" inside
    // the body or the trigger name stays as text.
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
    // Building the message is inside the try as well, so a std::exception from either step ends in
    // the log.
    try {
        send(Settings, ErrorMailMessage(Settings, Body, TriggerName));
    } catch (const std::exception &e) {
        LogError(ServerTexts::ErrorSendingErrorMail + QString::fromUtf8(e.what()));
    }
}
