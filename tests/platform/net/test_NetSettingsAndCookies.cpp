#include "platform/net/CurlCookies.h"
#include "platform/net/NetSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

TEST(CurlCookies, LinesOfTheCookieFile)
{
    // 2030-01-01 00:00:00 UTC: 1893456000 s after 1970, day 47484 after 1899-12-30.
    const struct
    {
        TCookie cookie;
        QString line;
    } cases[] = {
        {{"s", "abc", "127.0.0.1", "/", 0, false, false}, "127.0.0.1\tFALSE\t/\tFALSE\t0\ts\tabc"},
        {{"id", "a=b", ".example.org", "/app", 47484, true, true},
         "#HttpOnly_.example.org\tTRUE\t/app\tTRUE\t1893456000\tid\ta=b"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CookieFileLine(c.cookie), c.line);
        TCookie back;
        ASSERT_TRUE(CookieFromFileLine(c.line, back));
        EXPECT_EQ(back, c.cookie);
    }
    TCookie none;
    EXPECT_FALSE(CookieFromFileLine(QStringLiteral("# Netscape HTTP Cookie File"), none));
    EXPECT_FALSE(CookieFromFileLine(QStringLiteral("host\tFALSE\t/"), none));
}

TEST(NetSettings, ReadFromTheProgramIni)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Program.ini"));
    const struct
    {
        QByteArray text;
        QString caFile;
        qint64 maxBytes;
    } cases[] = {
        {"", "", NetSettings::DefaultMaxAnswerBytes},
        {"[Settings]\nCAFile=/etc/ca.pem\nMaxAnswerBytes=1000\n", "/etc/ca.pem", 1000},
        {"[settings]\nmaxanswerbytes=lots\n", "", NetSettings::DefaultMaxAnswerBytes},
        {"[Settings]\nMaxAnswerBytes=-5\n", "", NetSettings::DefaultMaxAnswerBytes},
    };
    for (const auto &c : cases) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        file.close();
        const NetSettings settings = NetSettings::Read(path);
        EXPECT_EQ(settings.CaFile, c.caFile) << c.text.constData();
        EXPECT_EQ(settings.MaxAnswerBytes, c.maxBytes) << c.text.constData();
    }
}
