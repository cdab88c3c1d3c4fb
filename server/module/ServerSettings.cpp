/*
 * Reads the server's settings from its ini file into a fresh struct, whose initial values serve as
 * fallbacks for missing keys, and raises numbers that are too low to their lower bound.
 */
#include "server/module/ServerSettings.h"

#include "core/files/FileUtils.h"
#include "core/files/IniFile.h"
#include "server/ServerTexts.h"

QString ServerSettings::IniFileName()
{
    // No separator is added here, so the product data path has to end with one.
    return ProductDataPath() + QStringLiteral("Brimvale.ini");
}

ServerSettings ServerSettings::Read()
{
    const IniFile ini(IniFileName());
    const QString section = ServerTexts::SettingsSection;
    ServerSettings settings;
    settings.Printer = ini.readString(section, ServerTexts::PrinterKey);
    // An entry of 0 becomes 1, because a QTimer with interval 0 fires on every pass of the event
    // loop.
    settings.TimerInterval = qMax(1, ini.readInteger(section, QStringLiteral("TimerInterval"),
                                                     settings.TimerInterval));
    settings.ListenAddress = ini.readString(section, QStringLiteral("ListenAddress"), settings.ListenAddress);
    // Zero is allowed: StopServerAndRuns then cancels the runs once and does not wait for them.
    settings.StopTimeout = qMax(0, ini.readInteger(section, QStringLiteral("StopTimeout"), settings.StopTimeout));
    settings.AllowRemoteAdmin = ini.readBool(section, QStringLiteral("AllowRemoteAdmin"), settings.AllowRemoteAdmin);
    settings.DownloadFolder = ini.readString(section, QStringLiteral("DownloadFolder"));
    // The value is read as an int, so the ini file cannot set more than 2147483647 bytes although
    // the field is 64 bits wide.
    settings.MaxRequestBytes = qMax(1, ini.readInteger(section, QStringLiteral("MaxRequestBytes"),
                                                       int(settings.MaxRequestBytes)));
    settings.MaxConnections = qMax(1, ini.readInteger(section, QStringLiteral("MaxConnections"),
                                                      settings.MaxConnections));
    settings.KeptConnections = qMax(0, ini.readInteger(section, QStringLiteral("KeptConnections"),
                                                       settings.KeptConnections));
    settings.KeptConnectionIdleSeconds = qMax(0, ini.readInteger(section, QStringLiteral("KeptConnectionIdleSeconds"),
                                                                 settings.KeptConnectionIdleSeconds));
    return settings;
}
