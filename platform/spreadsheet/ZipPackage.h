#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

// A zip package held in memory: its entries read with bounds, and new
// packages made from it with some entries replaced while every other entry
// is copied as it is stored (compressed bytes, checksum, time stamp).
class ZipPackage
{
public:
    // How much one package may hold: more entries than MaxEntries, or one
    // entry that unpacks to more than MaxEntryBytes, is refused.
    static constexpr int MaxEntries = 10'000;
    static constexpr qint64 MaxEntryBytes = 256LL * 1024 * 1024;

    ZipPackage() = default;
    // Takes the package's bytes and checks its directory against the
    // bounds; raises with the reason, Origin naming the package.
    ZipPackage(QByteArray Bytes, const QString &Origin);

    const QByteArray &Bytes() const { return m_bytes; }
    QStringList EntryNames() const;
    // The unpacked entry (names compared without regard to case). Raises
    // when it is missing, damaged or unpacks past MaxEntryBytes.
    QByteArray Entry(const QString &Name) const;
    // A new package: the entries in their order, those named in Replaced
    // with the new contents, deflated, those named in Removed left out
    // (names compared without regard to case).
    QByteArray Rewritten(const QHash<QString, QByteArray> &Replaced, const QStringList &Removed = {}) const;

    // A new package of the given entries, deflated, in that order.
    static QByteArray Build(const QList<QPair<QString, QByteArray>> &Entries);

private:
    [[noreturn]] void fail(const QString &Reason) const;

    QByteArray m_bytes;
    QString m_origin;
};
