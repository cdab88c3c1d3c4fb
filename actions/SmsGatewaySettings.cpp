#include "actions/SmsGatewaySettings.h"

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

std::optional<SmsGatewaySettings> &installed()
{
    static std::optional<SmsGatewaySettings> settings;
    return settings;
}

} // namespace

SmsGatewaySettings SmsGatewaySettings::Read(const QString &IniFileName)
{
    SmsGatewaySettings settings;
    settings.ArcturUrl = IniReadString(IniFileName, Section, QStringLiteral("SmsArcturUrl"), QString()).trimmed();
    settings.InfobipUrl = IniReadString(IniFileName, Section, QStringLiteral("SmsInfobipUrl"), QString()).trimmed();
    return settings;
}

SmsGatewaySettings SmsGatewaySettings::program()
{
    QMutexLocker lock(&programMutex());
    if (!installed())
        installed() = Read(AppIniFileName());
    return *installed();
}

void SmsGatewaySettings::Install() const
{
    QMutexLocker lock(&programMutex());
    installed() = *this;
}
