#include "platform/spreadsheet/SpreadsheetSettings.h"

#include "core/files/IniUtils.h"

#include <QMutex>

#include <optional>

namespace {

const QString Section = QStringLiteral("Settings");

QMutex &programMutex()
{
    static QMutex mutex;
    return mutex;
}

std::optional<SpreadsheetSettings> &installed()
{
    static std::optional<SpreadsheetSettings> settings;
    return settings;
}

qint64 positiveSetting(const QString &IniFileName, const QString &Key, qint64 Default)
{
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
    QMutexLocker lock(&programMutex());
    if (!installed())
        installed() = Read(AppIniFileName());
    return *installed();
}

void SpreadsheetSettings::Install() const
{
    QMutexLocker lock(&programMutex());
    installed() = *this;
}
