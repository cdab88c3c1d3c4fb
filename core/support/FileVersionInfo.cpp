/*
 * Fills in version details for the running program from numbers set at build time, and compares
 * version texts. GetInfoFor resets the object first, so nothing of an earlier file remains, and
 * stops there for a file that is not the running program. FileVersionStr builds on it and cuts the
 * text to the wanted number of parts.
 */
#include "core/support/FileVersionInfo.h"

#include <QFileInfo>
#include <QStringList>

namespace {

bool isRunningProgram(const QString &fileName)
{
    // The link leads to the running executable. canonicalFilePath() is empty for a missing file,
    // so without the isEmpty() test two failed lookups would count as equal.
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return !self.isEmpty() && QFileInfo(fileName).canonicalFilePath() == self;
}

QList<int> versionNumbers(const QString &version)
{
    QList<int> numbers;
    // toInt() gives 0 for a part that is not a number: "1.x.3" becomes 1, 0, 3.
    for (const QString &part : version.split(u'.'))
        numbers.append(part.trimmed().toInt());
    return numbers;
}

} // namespace

void TFileVersionInfo::GetInfoFor(const QString &FileName)
{
    *this = TFileVersionInfo();
    if (!isRunningProgram(FileName))
        return;
    const QFileInfo file(FileName);
    Major = BRIMVALE_VERSION_MAJOR;
    Minor = BRIMVALE_VERSION_MINOR;
    Release = BRIMVALE_VERSION_PATCH;
    Build = BRIMVALE_VERSION_TWEAK;
    CompanyName = QStringLiteral("Juxtorn");
    ProductName = QStringLiteral("Brimvale");
    InternalName = file.completeBaseName();
    OriginalFilename = file.fileName();
    FileDescription = file.completeBaseName();
    // Built from the four numbers, so they must be set before this line.
    ProductVersion = FileVersion();
    // Some file systems record no birth time; the time of the last metadata change then stands in.
    DateCreated = file.birthTime().isValid() ? file.birthTime().toLocalTime()
                                             : file.metadataChangeTime().toLocalTime();
    DatemModified = file.lastModified().toLocalTime();
}

QString TFileVersionInfo::FileVersion() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(Major).arg(Minor).arg(Release).arg(Build);
}

QString FileVersionStr(const QString &FileName, int Parts)
{
    if (Parts <= 0)
        return QString();
    TFileVersionInfo info;
    info.GetInfoFor(FileName);
    return info.FileVersion().split(u'.').mid(0, qMin(Parts, 4)).join(u'.');
}

bool IsOlderVersion(const QString &A, const QString &B)
{
    const QList<int> a = versionNumbers(A);
    const QList<int> b = versionNumbers(B);
    for (qsizetype i = 0; i < qMax(a.size(), b.size()); ++i) {
        const int left = a.value(i);
        const int right = b.value(i);
        if (left != right)
            return left < right;
    }
    return false;
}
