#include "platform/net/NetSettings.h"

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

std::optional<NetSettings> &installed()
{
    static std::optional<NetSettings> settings;
    return settings;
}

} // namespace

NetSettings NetSettings::Read(const QString &IniFileName)
{
    NetSettings settings;
    settings.CaFile = IniReadString(IniFileName, Section, QStringLiteral("CAFile"), QString());
    bool ok = false;
    const qint64 maxBytes
        = IniReadString(IniFileName, Section, QStringLiteral("MaxAnswerBytes"), QString()).toLongLong(&ok);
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
    QMutexLocker lock(&programMutex());
    if (!installed())
        installed() = Read(AppIniFileName());
    return *installed();
}

void NetSettings::Install() const
{
    QMutexLocker lock(&programMutex());
    installed() = *this;
}
