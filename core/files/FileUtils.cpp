/*
 * Searches folders by mask, reads file attributes, deletes files and works out the folders where
 * programs keep their data. FindFiles turns its mask into a regular expression once and hands it
 * to findFilesIn, which lists folders through sortedEntries and walks down the tree. GetFileInfo
 * uses the same listing when a name holds wildcards, and attributesOf describes the hits of both.
 * AppPath, ProductDataPath and CommonAppDataPath end their results through withDelimiter, so a
 * file name can be appended directly.
 */
#include "core/files/FileUtils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace {

const QString CommonAppDataFolder = QStringLiteral("/var/lib");

QString withDelimiter(QString path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

// "\" of a Windows sub-folder reads as "/"; no leading or trailing delimiter.
QString normalisedSubFolder(const QString &subFolder)
{
    QString folder = subFolder;
    // Delimiters are unified before the trimming loops, which look for "/" only:
    // "\Juxtorn\Brimvale\" becomes "/Juxtorn/Brimvale/" and then "Juxtorn/Brimvale".
    folder.replace(u'\\', u'/');
    while (folder.startsWith(u'/'))
        folder.remove(0, 1);
    while (folder.endsWith(u'/'))
        folder.chop(1);
    return folder;
}

bool lessByName(const QString &a, const QString &b)
{
    const int order = QString::compare(a, b, Qt::CaseInsensitive);
    // Names that differ only in case get a fixed order by code unit, "A.txt" before "a.txt", so
    // the result does not depend on the order in which the folder lists them.
    return order != 0 ? order < 0 : a < b;
}

// A file-name mask: "*" any text, "?" any one character, everything else
// itself, letter case ignored; "*.*" matches every name, with or without
// a point.
QRegularExpression maskPattern(const QString &mask)
{
    if (mask.isEmpty() || mask == QLatin1String("*.*"))
        return QRegularExpression(QStringLiteral(".*"), QRegularExpression::DotMatchesEverythingOption);
    QString pattern;
    for (const QChar c : mask) {
        if (c == u'*')
            pattern += QLatin1String(".*");
        else if (c == u'?')
            pattern += u'.';
        else
            pattern += QRegularExpression::escape(QString(c));
    }
    // Anchoring makes the mask cover the whole name: "*.txt" becomes ".*\.txt" and must not match
    // "a.txt.bak".
    return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                              QRegularExpression::CaseInsensitiveOption
                                  | QRegularExpression::DotMatchesEverythingOption);
}

// Entries of folder that pass filters and match mask, in name order
// ignoring case.
QFileInfoList sortedEntries(const QString &folder, QDir::Filters filters,
                            const QRegularExpression &mask = maskPattern({}))
{
    QDir dir(folder);
    // Without NoDotAndDotDot the recursive search would enter the folder itself and its parent
    // again.
    dir.setFilter(filters | QDir::Hidden | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Unsorted);
    QFileInfoList entries = dir.entryInfoList();
    entries.removeIf([&mask](const QFileInfo &entry) { return !mask.match(entry.fileName()).hasMatch(); });
    std::stable_sort(entries.begin(), entries.end(), [](const QFileInfo &a, const QFileInfo &b) {
        return lessByName(a.fileName(), b.fileName());
    });
    return entries;
}

// For a link, QFileInfo reports the time, size, permission and folder state of the target, while
// the hidden bit comes from the link's own name. A link to a folder thus carries faDirectory and
// faSymLink together, 0x410.
TFileAttributes attributesOf(const QFileInfo &info)
{
    TFileAttributes attributes;
    attributes.Time = info.lastModified().toLocalTime();
    attributes.Size = info.isDir() ? 0 : info.size();
    if (!info.permission(QFile::WriteOwner))
        attributes.Attr |= faReadOnly;
    if (info.fileName().startsWith(u'.'))
        attributes.Attr |= faHidden;
    if (info.isDir())
        attributes.Attr |= faDirectory;
    if (info.isSymLink())
        attributes.Attr |= faSymLink;
    return attributes;
}

int findFilesIn(const QRegularExpression &mask, const QString &folder, bool recursive,
                bool withAttributes, bool fullPath, QList<FoundFile> &list)
{
    int count = 0;
    const QString prefix = withDelimiter(folder);
    for (const QFileInfo &file : sortedEntries(prefix, QDir::Files, mask)) {
        FoundFile found;
        found.Name = fullPath ? prefix + file.fileName() : file.fileName();
        if (withAttributes)
            found.Attributes = attributesOf(file);
        list.append(found);
        ++count;
    }
    if (recursive) {
        // The mask is not applied to folders, so "*.txt" also reaches files below a folder named
        // "docs". Leaving out links keeps a link to a parent folder from causing an endless
        // descent.
        for (const QFileInfo &sub : sortedEntries(prefix, QDir::Dirs | QDir::NoSymLinks))
            count += findFilesIn(mask, prefix + sub.fileName(), true, withAttributes,
                                 fullPath, list);
    }
    return count;
}

int lastDelimiter(const QString &name)
{
    return int(std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\')));
}

} // namespace

bool DirExists(const QString &Dir)
{
    return !Dir.isEmpty() && QFileInfo(Dir).isDir();
}

QString ExeName()
{
    // Linux keeps this link to the running program's file, so the answer depends neither on the
    // working folder nor on how the program was started.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString AppPath()
{
    return withDelimiter(QFileInfo(ExeName()).absolutePath());
}

QString SpecialFolderPath(int CSIDL)
{
    const auto standard = [](QStandardPaths::StandardLocation location) {
        QString path = QStandardPaths::writableLocation(location);
        // The size test keeps the root "/" from being cut to an empty path, which stands for no
        // folder.
        while (path.size() > 1 && path.endsWith(u'/'))
            path.chop(1);
        return path;
    };
    // The creation flag and other high bits do not change the folder.
    switch (CSIDL & 0xff) {
    case CSIDL_DESKTOP:
    case CSIDL_DESKTOPDIRECTORY:
        return standard(QStandardPaths::DesktopLocation);
    case CSIDL_PERSONAL:
        return standard(QStandardPaths::DocumentsLocation);
    case CSIDL_MYMUSIC:
        return standard(QStandardPaths::MusicLocation);
    case CSIDL_MYVIDEO:
        return standard(QStandardPaths::MoviesLocation);
    case CSIDL_MYPICTURES:
        return standard(QStandardPaths::PicturesLocation);
    case CSIDL_FONTS:
        return standard(QStandardPaths::FontsLocation);
    case CSIDL_APPDATA:
        return standard(QStandardPaths::GenericConfigLocation);
    case CSIDL_LOCAL_APPDATA:
        return standard(QStandardPaths::GenericDataLocation);
    case CSIDL_INTERNET_CACHE:
        return standard(QStandardPaths::GenericCacheLocation);
    // A number such as 0x8023 is masked to 0x23 and ends here too.
    case CSIDL_COMMON_APPDATA:
        return CommonAppDataFolder;
    case CSIDL_PROFILE:
        return standard(QStandardPaths::HomeLocation);
    default:
        return {};
    }
}

QString ProductDataPath()
{
    // A variable that is set but empty counts as not set.
    const QString configured = qEnvironmentVariable("BRIMVALE_DATA");
    if (!configured.isEmpty())
        return withDelimiter(configured);
    return withDelimiter(CommonAppDataFolder + u'/' + normalisedSubFolder(ProductSubFolder.toString()));
}

QString CommonAppDataPath(const QString &SubFolder)
{
    const QString sub = normalisedSubFolder(SubFolder);
    const QString product = normalisedSubFolder(ProductSubFolder.toString());
    if (sub.compare(product, Qt::CaseInsensitive) == 0)
        return ProductDataPath();
    // The added "/" keeps "Juxtorn/BrimvaleOld" out of the product folder. With
    // BRIMVALE_DATA=/srv/b, "juxtorn\brimvale\Logs" loses its first 17 characters and gives
    // "/srv/b/Logs/".
    if (sub.startsWith(product + u'/', Qt::CaseInsensitive))
        return withDelimiter(ProductDataPath() + sub.mid(product.size() + 1));
    if (sub.isEmpty())
        return withDelimiter(CommonAppDataFolder);
    return withDelimiter(CommonAppDataFolder + u'/' + sub);
}

int FindFiles(const QString &Mask, const QString &Folder, bool Recursive, bool WithAttributes,
              bool FullPath, QList<FoundFile> &List)
{
    return findFilesIn(maskPattern(Mask), Folder, Recursive, WithAttributes, FullPath, List);
}

int FindFiles(const QString &Mask, const QString &Folder, bool Recursive, bool FullPath,
              QStringList &List)
{
    QList<FoundFile> found;
    const int count = FindFiles(Mask, Folder, Recursive, false, FullPath, found);
    for (const FoundFile &file : found)
        List.append(file.Name);
    return count;
}

bool GetFileInfo(const QString &Path, TFileAttributes &Info)
{
    const QFileInfo path(Path);
    const QString name = path.fileName();
    QFileInfo match;
    if (name.contains(u'*') || name.contains(u'?')) {
        const QFileInfoList entries =
            sortedEntries(path.absolutePath(), QDir::AllEntries | QDir::System, maskPattern(name));
        if (entries.isEmpty())
            return false;
        match = entries.first();
    } else {
        // exists() follows links and is false for one whose target is gone; isSymLink() still lets
        // such a link be described.
        if (!path.exists() && !path.isSymLink())
            return false;
        match = path;
    }
    Info = attributesOf(match);
    Info.Name = match.fileName();
    return true;
}

QString ExtractFileNameNoExt(const QString &Name)
{
    // The folder is cut off first so that a point in its name does not count: "a.d/file" gives
    // "file", "a.tar.gz" gives "a.tar" and ".profile" gives an empty text.
    const QString fileName = Name.mid(lastDelimiter(Name) + 1);
    const qsizetype point = fileName.lastIndexOf(u'.');
    return point < 0 ? fileName : fileName.left(point);
}

QString ExtractFileExtNoDot(const QString &Name)
{
    const QString fileName = Name.mid(lastDelimiter(Name) + 1);
    const qsizetype point = fileName.lastIndexOf(u'.');
    return point < 0 ? QString() : fileName.mid(point + 1);
}

int DeleteFileError(const QString &Name)
{
    // unlink removes a link itself and not its target.
    if (::unlink(QFile::encodeName(Name).constData()) == 0)
        return 0;
    return errno;
}
