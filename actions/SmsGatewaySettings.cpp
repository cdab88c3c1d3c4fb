/*
 * Reads the gateway addresses from an ini file and shares one set across the program. program()
 * hands the shared holder a reader to use when nothing is set yet; Install puts the current values
 * there instead.
 */
#include "actions/SmsGatewaySettings.h"

#include "core/files/IniUtils.h"
#include "core/support/ProgramInstance.h"

namespace {

const QString Section = QStringLiteral("Settings");

ProgramInstance<SmsGatewaySettings> &programInstance()
{
    static ProgramInstance<SmsGatewaySettings> instance;
    return instance;
}

} // namespace

SmsGatewaySettings SmsGatewaySettings::Read(const QString &IniFileName)
{
    SmsGatewaySettings settings;
    // The empty default makes a missing key and a blank one alike.
    settings.ArcturUrl = IniReadString(IniFileName, Section, QStringLiteral("SmsArcturUrl"), QString()).trimmed();
    settings.InfobipUrl = IniReadString(IniFileName, Section, QStringLiteral("SmsInfobipUrl"), QString()).trimmed();
    return settings;
}

SmsGatewaySettings SmsGatewaySettings::program()
{
    return programInstance().Get([] { return Read(AppIniFileName()); });
}

void SmsGatewaySettings::Install() const
{
    programInstance().Install(*this);
}
