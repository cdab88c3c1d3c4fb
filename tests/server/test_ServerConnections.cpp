#include "ExampleServer.h"

#include <QDir>
#include <QTcpSocket>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

// The real server program under many connections: the bound on connections
// served at once, and a descriptor limit far below the connections coming in.

namespace {

// Connections to the server that send nothing, each on a socket of its
// own; closed when the object goes.
class IdleConnections
{
public:
    ~IdleConnections() { CloseAll(); }

    // Opens count connections without waiting for them to be accepted;
    // false when the test process could not make a socket.
    bool Open(quint16 port, int count)
    {
        sockaddr_in server{};
        server.sin_family = AF_INET;
        server.sin_port = htons(port);
        server.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < count; ++i) {
            const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            if (handle < 0)
                return false;
            m_handles.append(handle);
            ::connect(handle, reinterpret_cast<const sockaddr *>(&server), sizeof server);
        }
        return true;
    }

    void CloseAll()
    {
        for (const int handle : std::as_const(m_handles))
            ::close(handle);
        m_handles.clear();
    }

private:
    QList<int> m_handles;
};

// A connection on which a ping was answered and which stays open (kept
// alive); null when the server did not answer it.
std::unique_ptr<QTcpSocket> KeptAlivePing(quint16 port)
{
    auto socket = std::make_unique<QTcpSocket>();
    socket->connectToHost(QStringLiteral("127.0.0.1"), port);
    if (!socket->waitForConnected(30000))
        return nullptr;
    socket->write("POST / HTTP/1.1\r\nHost: localhost\r\nContent-Length: 14\r\n\r\n{\"cmd\":\"ping\"}");
    QByteArray received;
    while (!received.endsWith(R"({"ok":"1"})")) {
        // Refused as busy: a slot was still held (the start probe's
        // connection ends on the server's own time).
        if (received.startsWith("HTTP/1.1 503") && received.endsWith("Server busy."))
            return nullptr;
        if (!socket->waitForReadyRead(30000))
            return nullptr;
        received += socket->readAll();
    }
    return socket;
}

// Lets this process hold at least count descriptors; false when its hard
// limit is lower.
bool AllowDescriptors(rlim_t count)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur >= count)
        return true;
    if (limit.rlim_max < count)
        return false;
    limit.rlim_cur = count;
    return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}

int OpenDescriptors(qint64 pid)
{
    return int(QDir(QStringLiteral("/proc/%1/fd").arg(pid))
                   .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)
                   .size());
}

class ServerConnections : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(server.Installed());
        ASSERT_TRUE(AllowDescriptors(IdleCount + 100));
    }

    static constexpr int IdleCount = 2000;
    ExampleServer server;
};

} // namespace

TEST_F(ServerConnections, AboveTheBoundAConnectionIsAnswered503AndTheServerGoesOn)
{
    server.WriteSetting("MaxConnections", "2");
    ASSERT_TRUE(server.Start());
    // Two connections the server has answered once, and which it keeps.
    std::vector<std::unique_ptr<QTcpSocket>> kept;
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<QTcpSocket> socket;
        ASSERT_TRUE(WaitFor([&] { return (socket = KeptAlivePing(server.Port())) != nullptr; }))
            << "connection " << i << " was not served";
        kept.push_back(std::move(socket));
    }
    const CurlReply refused = server.Post(R"({"cmd":"ping"})");
    EXPECT_EQ(refused.Status, 503);
    EXPECT_EQ(refused.Body, "Server busy.");

    kept.front()->close();
    EXPECT_TRUE(WaitFor([&] { return server.Post(R"({"cmd":"ping"})").Body == R"({"ok":"1"})"; }));
    EXPECT_EQ(server.Stop(), 0);
}

TEST_F(ServerConnections, RunningOutOfDescriptorsHoldsConnectionsBackUntilSomeClose)
{
    // Bound far above the descriptors, so that the descriptors run out
    // first: each connection served holds one.
    constexpr rlim_t DescriptorLimit = 1024;
    server.WriteSetting("MaxConnections", QString::number(IdleCount * 2));
    server.Process().LimitDescriptors(DescriptorLimit);
    ASSERT_TRUE(server.Start());
    const qint64 pid = server.Process().ProcessId();
    IdleConnections idle;
    ASSERT_TRUE(idle.Open(server.Port(), IdleCount));
    // The server takes connections until its descriptors are all in use;
    // the others wait in the queue of the port.
    ASSERT_TRUE(WaitFor([&] { return OpenDescriptors(pid) >= int(DescriptorLimit) - 8; }));
    EXPECT_TRUE(server.Process().Running());

    idle.CloseAll();
    EXPECT_TRUE(WaitFor([&] { return server.Post(R"({"cmd":"ping"})").Body == R"({"ok":"1"})"; }));
    EXPECT_TRUE(server.Process().Running());
    EXPECT_EQ(server.Stop(), 0);
    // The shortage is told once accepting works again (when the log itself
    // can be written by then); nothing else went wrong.
    for (const QString &line : FileLines(server.Path("errors.log")))
        EXPECT_TRUE(line.endsWith(": Accepting HTTP connections was held up for a while: Too many open files"))
            << line.toStdString();
}
