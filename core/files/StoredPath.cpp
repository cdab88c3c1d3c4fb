#include "core/files/StoredPath.h"

#include <QMutex>

namespace {

QMutex drivesMutex;
StoredPathDrives programDrives;

// The drive letter (upper case) that a name begins with, or a null
// character when it begins with none.
QChar driveLetter(const QString &name)
{
    if (name.size() < 2 || name.at(1) != u':')
        return {};
    const QChar letter = name.at(0).toUpper();
    return letter >= u'A' && letter <= u'Z' ? letter : QChar();
}

// The folder followed by the rest of a name after its drive letter; the
// rest may start with "/" or not ("C:data" is read from the drive's root).
QString underFolder(QString folder, const QString &rest)
{
    while (folder.size() > 1 && folder.endsWith(u'/'))
        folder.chop(1);
    if (rest.isEmpty())
        return folder;
    const QString separator = rest.startsWith(u'/') || folder.endsWith(u'/') ? QString() : QStringLiteral("/");
    const QString tail = folder.endsWith(u'/') && rest.startsWith(u'/') ? rest.mid(1) : rest;
    return folder + separator + tail;
}

} // namespace

QString StoredPath(const QString &name)
{
    return StoredPath(name, ProgramStoredPathDrives());
}

QString StoredPath(const QString &name, const StoredPathDrives &drives)
{
    QString path = name;
    path.replace(u'\\', u'/');
    const QChar letter = driveLetter(path);
    if (letter.isNull())
        return path;
    const QString folder = drives.value(letter);
    if (folder.isEmpty())
        return path;
    return underFolder(folder, path.mid(2));
}

StoredPathDrives ProgramStoredPathDrives()
{
    QMutexLocker locker(&drivesMutex);
    return programDrives;
}

void SetProgramStoredPathDrives(const StoredPathDrives &drives)
{
    QMutexLocker locker(&drivesMutex);
    programDrives = drives;
}
