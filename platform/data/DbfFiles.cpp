/*
 * Finds a table's files whatever their letter case and opens them under a lock. MemoFileFor builds
 * the expected memo name and lets FindIgnoringCase look for it, returning the built name when no
 * such file exists.
 */
#include "platform/data/DbfFiles.h"

#include "platform/data/DataTexts.h"
#include "platform/data/EDBFException.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/file.h>

namespace DbfFiles {

QString FindIgnoringCase(const QString &Path)
{
    const QFileInfo info(Path);
    if (info.exists() && info.isFile())
        return Path;
    const QDir folder = info.dir();
    const QString name = info.fileName();
    // Sorting by name makes the choice repeatable when several names differ only in case.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString &entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.filePath(entry);
    }
    return QString();
}

QString MemoFileFor(const QString &TablePath)
{
    const QFileInfo info(TablePath);
    const QString suffix = info.suffix();
    // The last test keeps an extension without letters, such as "123", from counting as upper
    // case.
    const bool upper = !suffix.isEmpty() && suffix == suffix.toUpper() && suffix != suffix.toLower();
    QString base = TablePath;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    const QString memo = base + (upper ? QStringLiteral(".DBT") : QStringLiteral(".dbt"));
    const QString found = FindIgnoringCase(memo);
    return found.isEmpty() ? memo : found;
}

void OpenLocked(QFile &File, bool ReadOnly, bool Exclusive)
{
    if (!File.open((ReadOnly ? QIODevice::ReadOnly : QIODevice::ReadWrite) | QIODevice::Unbuffered))
        throw EDBFException(DataTexts::DbfCannotOpen.arg(File.fileName(), File.errorString()));
    // LOCK_NB makes flock fail instead of waiting. The lock lasts as long as the file stays open.
    if (::flock(File.handle(), (Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
        File.close();
        throw EDBFException(DataTexts::DbfInUse.arg(File.fileName()));
    }
}

} // namespace DbfFiles
