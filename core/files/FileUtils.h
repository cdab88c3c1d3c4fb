#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// File and folder routines of the utility library. Paths use "/"; the
// product keeps its data in the product data folder (see ProductDataPath).

// The attribute bits of a file, as scripts know them.
enum TFileAttributeBits {
    faReadOnly = 0x01,
    faHidden = 0x02,
    faDirectory = 0x10,
    faSymLink = 0x400,
};

struct TFileAttributes
{
    QDateTime Time; // last write, local time
    qint64 Size = 0; // bytes
    int Attr = 0; // TFileAttributeBits
    QString Name; // filled by GetFileInfo only
};
using TFileAttributesObject = TFileAttributes;

// One line of a file search: the name (or full path) and, when asked for,
// the file's attributes.
struct FoundFile
{
    QString Name;
    std::optional<TFileAttributesObject> Attributes;
};

// Special folder numbers that SpecialFolderPath knows.
enum TSpecialFolder {
    CSIDL_DESKTOP = 0x00,
    CSIDL_PERSONAL = 0x05,
    CSIDL_MYMUSIC = 0x0d,
    CSIDL_MYVIDEO = 0x0e,
    CSIDL_DESKTOPDIRECTORY = 0x10,
    CSIDL_FONTS = 0x14,
    CSIDL_APPDATA = 0x1a,
    CSIDL_LOCAL_APPDATA = 0x1c,
    CSIDL_INTERNET_CACHE = 0x20,
    CSIDL_COMMON_APPDATA = 0x23,
    CSIDL_MYPICTURES = 0x27,
    CSIDL_PROFILE = 0x28,
};

// The product's folder under the common application data folder, as
// programs name it.
inline constexpr QStringView ProductSubFolder = u"Juxtorn\\Brimvale";

bool DirExists(const QString &Dir);
// Folder of the running program, with trailing delimiter.
QString AppPath();
// Full file name of the running program.
QString ExeName();
// The special folder with that number (not created), without trailing
// delimiter; empty when there is none on this system.
QString SpecialFolderPath(int CSIDL);
// The common application data folder + SubFolder, with exactly one trailing
// delimiter. "\" in SubFolder reads as "/". The product's own folder is the
// product data folder.
QString CommonAppDataPath(const QString &SubFolder);
// The product data folder: $BRIMVALE_DATA when set, else
// /var/lib/Juxtorn/Brimvale; with trailing delimiter.
QString ProductDataPath();

// Adds to List the files (never folders) in Folder that match Mask ("*" and
// "?" wildcards, letter case ignored, "*.*" matches every name), in name
// order ignoring case; with Recursive then those of every sub-folder, in the
// same order, without following links to folders. Names are bare, or Folder
// + name with FullPath. Returns the number of files added.
int FindFiles(const QString &Mask, const QString &Folder, bool Recursive, bool WithAttributes,
              bool FullPath, QList<FoundFile> &List);
int FindFiles(const QString &Mask, const QString &Folder, bool Recursive, bool FullPath,
              QStringList &List);

// Fills Info from the first entry (in name order) that matches Path, whose
// name may hold wildcards; returns false and leaves Info unchanged when
// nothing matches.
bool GetFileInfo(const QString &Path, TFileAttributes &Info);

// The file name without folder and without the part from its last "." on.
QString ExtractFileNameNoExt(const QString &Name);
// The extension without its leading ".".
QString ExtractFileExtNoDot(const QString &Name);

// Deletes a file: 0 on success, else the system error code (errno).
int DeleteFileError(const QString &Name);
