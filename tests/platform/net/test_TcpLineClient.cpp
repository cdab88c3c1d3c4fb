#include "platform/net/NetErrors.h"
#include "platform/net/NetTexts.h"
#include "platform/net/TcpLineClient.h"

#include "tests/support/HttpTestPeer.h"

#include <gtest/gtest.h>

TEST(TcpLineClient, OneLineOutOneLineBack)
{
    HttpTestPeer peer(HttpTestPeer::TcpLines);
    ASSERT_TRUE(peer.Started());
    TcpLineClient::Options options;
    options.TimeoutMs = 5000;
    const struct
    {
        QByteArray sent;
        QByteArray answer;
    } cases[] = {{"hello\r\n", "echo:hello"}, {"bare line end\n", "echo:bare line end"}, {"\r\n", "echo:"}};
    for (const auto &c : cases)
        EXPECT_EQ(TcpLineClient::Exchange(QStringLiteral("127.0.0.1"), peer.Port(), c.sent, options), c.answer);
}

TEST(TcpLineClient, AnswerLongerThanTheLimitFails)
{
    HttpTestPeer peer(HttpTestPeer::TcpLines);
    ASSERT_TRUE(peer.Started());
    TcpLineClient::Options options;
    options.MaxLineBytes = 8;
    try {
        TcpLineClient::Exchange(QStringLiteral("127.0.0.1"), peer.Port(), "a longer line\r\n", options);
        FAIL() << "no ENetError";
    } catch (const ENetError &error) {
        EXPECT_EQ(error.message(), NetTexts::LineTooLong.arg(8));
    }
}

TEST(TcpLineClient, CancelEndsTheWait)
{
    HttpTestPeer peer(HttpTestPeer::TcpLines);
    ASSERT_TRUE(peer.Started());
    TcpLineClient::Options options;
    options.TimeoutMs = 0;
    int polls = 0;
    options.Cancelled = [&polls] { return ++polls > 3; };
    EXPECT_THROW(TcpLineClient::Exchange(QStringLiteral("127.0.0.1"), peer.Port(), "stall\r\n", options), EAbort);
}
