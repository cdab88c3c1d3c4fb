#pragma once

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QString>
#include <QUuid>

// The SMTP listeners that scripts/servers starts (scripts/smtp_test_server.py):
// their ports, the messages they saved and the senders they saw, and a
// reading of a saved message by Python's email package
// (tests/support/mail_summary.py). Tests run side by side on the same
// listeners, so each finds its own messages by a recipient made for it.
namespace SmtpTestListeners {

inline bool Available()
{
    return qEnvironmentVariableIsSet("BRIMVALE_TEST_SMTP_PLAIN_PORT");
}

inline QString Host()
{
    return qEnvironmentVariable("BRIMVALE_TEST_SMTP_HOST");
}

// "PLAIN", "STARTTLS", "SMTPS" or "AUTH".
inline int Port(const char *listener)
{
    return qEnvironmentVariable(QByteArray("BRIMVALE_TEST_SMTP_") + listener + "_PORT").toInt();
}

inline QString User()
{
    return qEnvironmentVariable("BRIMVALE_TEST_SMTP_USER");
}

inline QString Password()
{
    return qEnvironmentVariable("BRIMVALE_TEST_SMTP_PASSWORD");
}

inline QString CaFile()
{
    return qEnvironmentVariable("BRIMVALE_TEST_CA_FILE");
}

// An address no other test uses.
inline QString UniqueAddress(const QString &label)
{
    return label + u'-' + QUuid::createUuid().toString(QUuid::Id128) + QStringLiteral("@example.org");
}

// A saved message: the listener's record of its envelope and session
// ("listener", "mail_from", "rcpt_tos", "tls", "login") and the path of its
// text.
struct SavedMessage
{
    QJsonObject Envelope;
    QString MessageFile;
};

// The saved messages that went to the address.
inline QList<SavedMessage> MessagesTo(const QString &address)
{
    QList<SavedMessage> found;
    const QDir folder(qEnvironmentVariable("BRIMVALE_TEST_SMTP_MESSAGES"));
    for (const QString &name : folder.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonObject envelope = QJsonDocument::fromJson(file.readAll()).object();
        if (envelope.value(QLatin1String("rcpt_tos")).toArray().contains(address)) {
            QString eml = folder.filePath(name);
            eml.replace(eml.size() - 5, 5, QStringLiteral(".eml"));
            found.append({envelope, eml});
        }
    }
    return found;
}

// Whether a listener saw MAIL FROM with the address.
inline bool SawMailFrom(const QString &address)
{
    QFile log(QDir(qEnvironmentVariable("BRIMVALE_TEST_SMTP_MESSAGES")).filePath(QStringLiteral("mail-from.log")));
    if (!log.open(QIODevice::ReadOnly))
        return false;
    return QString::fromUtf8(log.readAll()).contains(u' ' + address + u'\n');
}

// Python's reading of the message (see mail_summary.py).
inline QJsonObject Summary(const QString &messageFile)
{
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral(BRIMVALE_TEST_SUPPORT "/mail_summary.py"), messageFile});
    python.waitForFinished(60000);
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The first decoded value of a header, "<none>" when the message lacks it.
inline QString Header(const QJsonObject &summary, const char *lowerCaseName)
{
    const QJsonArray values = summary.value(QLatin1String("headers")).toObject().value(QLatin1String(lowerCaseName)).toArray();
    return values.isEmpty() ? QStringLiteral("<none>") : values.first().toString();
}

} // namespace SmtpTestListeners
