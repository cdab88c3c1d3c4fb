/*
 * Loads the network settings from an ini file and keeps one set for the whole program. Read starts
 * from the defaults and replaces only what it can use; program() calls it through the shared
 * instance, which Install can fill beforehand.
 */
#include "platform/net/NetSettings.h"

#include "core/files/IniUtils.h"
#include "core/support/ProgramInstance.h"

namespace {

const QString Section = QStringLiteral("Settings");

ProgramInstance<NetSettings> &programInstance()
{
    static ProgramInstance<NetSettings> instance;
    return instance;
}

} // namespace

NetSettings NetSettings::Read(const QString &IniFileName)
{
    NetSettings settings;
    settings.CaFile = IniReadString(IniFileName, Section, QStringLiteral("CAFile"), QString());
    bool ok = false;
    const qint64 maxBytes
        = IniReadString(IniFileName, Section, QStringLiteral("MaxAnswerBytes"), QString()).toLongLong(&ok);
    // A missing key reads as an empty text, which fails to convert, so 64 MiB stays; "0" and "-5"
    // convert but are turned down here.
    if (ok && maxBytes > 0)
        settings.MaxAnswerBytes = maxBytes;
    const int pictureTimeout
        = IniReadString(IniFileName, Section, QStringLiteral("WebPictureTimeout"), QString()).toInt(&ok);
    if (ok && pictureTimeout > 0)
        settings.WebPictureTimeoutMs = pictureTimeout;
    const qint64 pictureBytes
        = IniReadString(IniFileName, Section, QStringLiteral("WebPictureMaxBytes"), QString()).toLongLong(&ok);
    if (ok && pictureBytes > 0)
        settings.WebPictureMaxBytes = pictureBytes;
    return settings;
}

NetSettings NetSettings::program()
{
    return programInstance().Get([] { return Read(AppIniFileName()); });
}

void NetSettings::Install() const
{
    programInstance().Install(*this);
}
