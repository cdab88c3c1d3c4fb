#pragma once

#include <QDateTime>
#include <QString>

// Version information of a program file. Linux executables carry no version
// resource, so only the running program itself has one: the version it was
// built as. Any other file leaves everything empty.
class TFileVersionInfo
{
public:
    QString CompanyName;
    QString FileDescription;
    QString InternalName;
    QString LegalCopyright;
    QString OriginalFilename;
    QString ProductName;
    QString ProductVersion;
    quint16 Major = 0;
    quint16 Minor = 0;
    quint16 Release = 0;
    quint16 Build = 0;
    QDateTime DateCreated;
    QDateTime DatemModified;

    void GetInfoFor(const QString &FileName);

    // The four numbers joined by ".".
    QString FileVersion() const;
};

// The first Parts numbers (1 to 4) of the file's version joined by ".";
// empty when Parts is 0.
QString FileVersionStr(const QString &FileName, int Parts);

// Whether version text A ("major.minor.release.build") is lower than B,
// comparing the parts as numbers.
bool IsOlderVersion(const QString &A, const QString &B);
