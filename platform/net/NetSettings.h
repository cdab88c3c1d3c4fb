#pragma once

#include <QString>
#include <QtGlobal>

// The program's settings of its network clients, from section "Settings"
// of the program's own ini file (AppIniFileName): "CAFile", a PEM bundle of
// the roots that TLS peers are checked against instead of the system's,
// and "MaxAnswerBytes", the longest answer body a client accepts;
// "WebPictureTimeout" and "WebPictureMaxBytes" bound the fetch of a report
// picture's web address (milliseconds for the connection, the wait for
// bytes and the whole transfer; the longest answer). A missing key or an
// empty or unusable value keeps the default.
struct NetSettings
{
    static constexpr qint64 DefaultMaxAnswerBytes = 64LL * 1024 * 1024;
    static constexpr int DefaultWebPictureTimeoutMs = 30000;
    static constexpr qint64 DefaultWebPictureMaxBytes = 16LL * 1024 * 1024;

    QString CaFile;
    qint64 MaxAnswerBytes = DefaultMaxAnswerBytes;
    int WebPictureTimeoutMs = DefaultWebPictureTimeoutMs;
    qint64 WebPictureMaxBytes = DefaultWebPictureMaxBytes;

    static NetSettings Read(const QString &IniFileName);
    // The program's settings: read from its ini file on first use, unless
    // Install set them before.
    static NetSettings program();
    void Install() const;
};
