/*
 * Offers IniFile as plain functions that take the file name with each call, and builds the names
 * of a program's ini files. The readers and writers make an IniFile for one call, so nothing is
 * kept in between. The writers run through succeeds, which turns an Exception into false.
 */
#include "core/files/IniUtils.h"

#include "core/files/FileUtils.h"
#include "core/files/IniFile.h"
#include "core/support/Exception.h"

namespace {

// The name is cut at its last point, so a program file "tool-1.2" gives "tool-1.ini".
QString programIniName()
{
    return ExtractFileNameNoExt(ExeName()) + QLatin1String(".ini");
}

// The reason for a failure is lost here; callers who need its text must use IniFile directly.
// Exceptions of unrelated types pass through.
template <typename Write>
bool succeeds(Write write)
{
    try {
        write();
        return true;
    } catch (const Exception &) {
        return false;
    }
}

} // namespace

QString AppIniFileName()
{
    return ProductDataPath() + programIniName();
}

QString CommonAppIniFileName(const QString &SubFolder)
{
    return CommonAppDataPath(SubFolder) + programIniName();
}

QString IniReadString(const QString &FileName, const QString &Section, const QString &Key,
                      const QString &Default)
{
    return IniFile(FileName).readString(Section, Key, Default);
}

int IniReadInteger(const QString &FileName, const QString &Section, const QString &Key, int Default)
{
    return IniFile(FileName).readInteger(Section, Key, Default);
}

bool IniReadBool(const QString &FileName, const QString &Section, const QString &Key, bool Default)
{
    return IniFile(FileName).readBool(Section, Key, Default);
}

bool IniWriteString(const QString &FileName, const QString &Section, const QString &Key,
                    const QString &Value)
{
    return succeeds([&] { IniFile(FileName).writeString(Section, Key, Value); });
}

bool IniWriteInteger(const QString &FileName, const QString &Section, const QString &Key, int Value)
{
    return succeeds([&] { IniFile(FileName).writeInteger(Section, Key, Value); });
}

bool IniWriteBool(const QString &FileName, const QString &Section, const QString &Key, bool Value)
{
    return succeeds([&] { IniFile(FileName).writeBool(Section, Key, Value); });
}
