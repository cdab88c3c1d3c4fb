/*
 * Reads the reader's two limits from an ini file and keeps one set of them for the whole program.
 * The shared holder is a static inside programInstance, so it exists from the first call on,
 * whether that call reads the settings or installs them.
 */
#include "platform/spreadsheet/SpreadsheetSettings.h"

#include "core/files/IniUtils.h"
#include "core/support/ProgramInstance.h"

namespace {

const QString Section = QStringLiteral("Settings");

ProgramInstance<SpreadsheetSettings> &programInstance()
{
    static ProgramInstance<SpreadsheetSettings> instance;
    return instance;
}

qint64 positiveSetting(const QString &IniFileName, const QString &Key, qint64 Default)
{
    // Text that is not wholly a number, such as "20 MB", fails to convert and gives the default,
    // as do 0 and negative numbers.
    bool ok = false;
    const qint64 value = IniReadString(IniFileName, Section, Key, QString()).toLongLong(&ok);
    return ok && value > 0 ? value : Default;
}

} // namespace

SpreadsheetSettings SpreadsheetSettings::Read(const QString &IniFileName)
{
    SpreadsheetSettings settings;
    settings.MaxPartBytes
        = positiveSetting(IniFileName, QStringLiteral("MaxSpreadsheetPartBytes"), DefaultMaxPartBytes);
    settings.MaxCells = positiveSetting(IniFileName, QStringLiteral("MaxSpreadsheetCells"), DefaultMaxCells);
    return settings;
}

SpreadsheetSettings SpreadsheetSettings::program()
{
    return programInstance().Get([] { return Read(AppIniFileName()); });
}

void SpreadsheetSettings::Install() const
{
    programInstance().Install(*this);
}
