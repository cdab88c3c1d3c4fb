#include "console/ConsoleTexts.h"
#include "console/TPipeServer.h"
#include "core/support/Exception.h"

#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The channel of the server's heartbeat: one byte in, one zero byte out
// after the message was reported; a zero byte is answered but not reported;
// a socket somebody answers on is not taken over, a left-over one is.
class TestPipeServer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder;

    QString Path() const { return m_folder.filePath(QStringLiteral("BrimvalePipe")); }

    // Sends the byte the way the server does and returns the answer.
    static QByteArray Send(const QString &path, char value)
    {
        QLocalSocket client;
        client.connectToServer(path);
        if (!client.waitForConnected(5000))
            return "not connected";
        client.write(&value, 1);
        // The answer is written on this thread's event loop.
        const auto answered = [&] {
            return client.bytesAvailable() >= 1 || client.state() != QLocalSocket::ConnectedState;
        };
        (void)QTest::qWaitFor(answered, 10000);
        return client.readAll();
    }

    static QString CreateError(const QString &path)
    {
        try {
            TPipeServer server(path, 1, 1);
        } catch (const Exception &error) {
            return error.message();
        }
        return {};
    }

private slots:
    void aMessageIsReportedAndAnsweredWithZeroBytes()
    {
        TPipeServer server(Path(), 1, 1);
        QSignalSpy reported(&server, &TPipeServer::OnData);
        QCOMPARE(Send(Path(), 2), QByteArray(1, '\0'));
        QCOMPARE(reported.count(), 1);
        QCOMPARE(reported.at(0).at(0).toByteArray(), QByteArray(1, '\2'));

        // A zero byte is answered and not reported.
        QCOMPARE(Send(Path(), 0), QByteArray(1, '\0'));
        QCOMPARE(reported.count(), 1);
    }

    void aSecondServerOnTheSamePathIsRefused()
    {
        TPipeServer first(Path(), 1, 1);
        QCOMPARE(CreateError(Path()), ConsoleTexts::PipeExists);
        // The first still serves.
        QCOMPARE(Send(Path(), 2), QByteArray(1, '\0'));
    }

    void aSocketNobodyAnswersIsReplaced()
    {
        // A socket file left by a process that ended without closing it.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray path = QFile::encodeName(Path());
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        QVERIFY(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0);
        ::close(fd);
        QVERIFY(QFile::exists(Path()));

        TPipeServer server(Path(), 1, 1);
        QSignalSpy reported(&server, &TPipeServer::OnData);
        QCOMPARE(Send(Path(), 2), QByteArray(1, '\0'));
        QCOMPARE(reported.count(), 1);
    }

    void aFolderThatCannotHoldTheSocketFails()
    {
        QCOMPARE(CreateError(m_folder.filePath(QStringLiteral("missing/BrimvalePipe"))),
                 ConsoleTexts::CouldNotCreatePipe);
    }

    void theSocketIsOnlyForItsUser()
    {
        TPipeServer server(Path(), 1, 1);
        const QFile::Permissions others = QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup;
        QCOMPARE(QFile::permissions(Path()) & others, QFile::Permissions());
    }

    void anotherUserCannotSendAHeartbeat()
    {
        if (::geteuid() != 0)
            QSKIP("only root can run the client as another user");
        // The folder is open to all; the socket itself is the console's.
        QFile::setPermissions(m_folder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                   | QFile::ReadOther | QFile::ExeOther);
        TPipeServer server(Path(), 1, 1);
        QSignalSpy reported(&server, &TPipeServer::OnData);
        QProcess client;
        client.start("setpriv", {"--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/python3", "-c",
                                 "import socket, sys\n"
                                 "s = socket.socket(socket.AF_UNIX)\n"
                                 "try:\n"
                                 "    s.connect(sys.argv[1]); s.sendall(b'\\x02'); print('sent')\n"
                                 "except OSError as e:\n"
                                 "    print('refused', e.errno)\n",
                                 Path()});
        QVERIFY(QTest::qWaitFor([&] { return client.state() == QProcess::NotRunning; }, 30000));
        QCOMPARE(QString::fromUtf8(client.readAllStandardOutput()).trimmed(), QString("refused 13"));
        QCOMPARE(reported.count(), 0);
    }
};

QTEST_MAIN(TestPipeServer)
#include "test_PipeServer.moc"
