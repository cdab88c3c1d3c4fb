/*
 * Finds the version a page offers and compares it with the running one, and reads or computes
 * SHA-256 digests in the same lower-case hex form, so the two can be compared directly.
 */
#include "core/gui/VersionCheck.h"

#include "core/support/FileVersionInfo.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>

bool CheckVersionPage(const QString &Page, const QString &Prefix, const QString &OwnVersion)
{
    if (Prefix.isEmpty())
        return false;
    const qsizetype start = Page.indexOf(Prefix);
    if (start < 0)
        return false;
    const qsizetype from = start + Prefix.size();
    const qsizetype end = Page.indexOf(u')', from);
    if (end < 0)
        return false;
    // With the prefix "(v", the page text "(v 2.1 )" gives "2.1".
    return IsOlderVersion(OwnVersion, Page.mid(from, end - from).trimmed());
}

QByteArray ParseSha256Text(const QByteArray &Text)
{
    // The blank or end required after the 64th digit rejects a longer run of hex digits instead of
    // cutting it.
    static const QRegularExpression digest(QStringLiteral("^\\s*([0-9A-Fa-f]{64})(\\s|$)"));
    const QRegularExpressionMatch match = digest.match(QString::fromLatin1(Text));
    return match.hasMatch() ? match.captured(1).toLower().toLatin1() : QByteArray();
}

QByteArray FileSha256(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return hash.result().toHex();
}
