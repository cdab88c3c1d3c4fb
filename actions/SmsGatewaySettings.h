#pragma once

#include <QString>

// Where the two SMS gateways are reached: from section "Settings" of the
// program's own ini file (AppIniFileName), "SmsArcturUrl" and
// "SmsInfobipUrl", each a scheme, host and optional port (and path prefix)
// such as "https://sms.example.net". The fixed paths of the gateways are
// added to them. A missing key leaves the gateway unconfigured.
struct SmsGatewaySettings
{
    QString ArcturUrl;
    QString InfobipUrl;

    static SmsGatewaySettings Read(const QString &IniFileName);
    // The program's settings: read from its ini file on first use, unless
    // Install set them before.
    static SmsGatewaySettings program();
    void Install() const;
};
