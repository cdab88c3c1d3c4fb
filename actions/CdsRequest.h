#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

// The settings every request to the cloud database storage carries, already
// expanded. The password goes out in its Base64 form.
struct CdsSettings
{
    QString Server;
    QString DatabaseId;
    QString UserName;
    QString Password;
};

// One filter or value pair of a request: a field name and its expanded
// value.
struct CdsPair
{
    QString Field;
    QString Value;
};

// The addresses of the service's requests and the one way they are sent.
// The server address is written in front of the path as it stands. Only the
// values of pairs are form encoded; the other parts go out as written,
// except that a blank, "&", "#", "=" or "%" in a field name or unique id is
// percent-encoded, so that such a name can neither break the address nor
// add query pairs of its own.
namespace CdsRequest {

QString Tables(const CdsSettings &Settings);
QString Fields(const CdsSettings &Settings);
QString AllRows(const CdsSettings &Settings);
QString EqualRows(const CdsSettings &Settings, const QList<CdsPair> &Filter);
QString ContainingRows(const CdsSettings &Settings, const QList<CdsPair> &Filter);
QString NotEqualRows(const CdsSettings &Settings, const QList<CdsPair> &Filter);
QString DistinctValues(const CdsSettings &Settings, const QString &Field);
QString MaxValue(const CdsSettings &Settings, const QString &Field);
QString AddRow(const CdsSettings &Settings, const QList<CdsPair> &Values);
QString UpdateRow(const CdsSettings &Settings, const QString &UniqueId, const QList<CdsPair> &Values);
QString DeleteRow(const CdsSettings &Settings, const QString &UniqueId);

// The Base64 form of the password's UTF-8 bytes, on one line: a long
// password's line breaks would make the address unusable.
QString PasswordForm(const QString &Password);

// The service's own time-outs; the script's HTTP time-out does not apply.
constexpr int ConnectTimeoutMs = 30000;
constexpr int InactivityTimeoutMs = 60000;

// Sends one GET with the fixed user agent and no kept cookies, and answers
// the body of a 200 answer. Another status raises "Error n"; a failure of
// the client raises its message, which never holds the address (it carries
// the password). Cancelled ends a waiting request with the abort exception.
QByteArray Get(const QString &Url, const std::function<bool()> &Cancelled = {});

} // namespace CdsRequest
