/*
 * Exercises FtpClient against real servers, described by environment variables, and compares what
 * the client reports with the files on disk. A typical test makes a folder below a server's root,
 * builds FtpOptions, connects, transfers and then reads the result directly from the file system.
 * The fixture skips its tests when no servers are announced; the test of URL paths needs none. Two
 * tests look beyond the shared servers: one swaps the certificate roots, the other starts a server
 * of its own.
 */
#include "platform/net/FtpClient.h"
#include "platform/net/NetTexts.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

// The FTP servers that scripts/servers starts on loopback:
// - the script's server with virtual users and explicit FTPS (TLS offered,
//   not required), a second instance of it without TLS;
// - vsftpd with implicit FTPS and a writable anonymous folder "pub".
namespace {

QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// This one variable stands for the whole set: when it is present, the tests read the other
// variables without checking them.
bool haveServers()
{
    return qEnvironmentVariableIsSet("BRIMVALE_TEST_FTP_PORT");
}

// The default port is looked up at each call that omits it. UseTls is not set here, so tests that
// care about the mode set it themselves.
FtpOptions userOptions(int port = env("BRIMVALE_TEST_FTP_PORT").toInt())
{
    FtpOptions options;
    options.Host = env("BRIMVALE_TEST_FTP_HOST");
    options.Port = port;
    options.Username = env("BRIMVALE_TEST_FTP_USER");
    options.Password = env("BRIMVALE_TEST_FTP_PASSWORD");
    options.CaFile = env("BRIMVALE_TEST_CA_FILE");
    options.Passive = true;
    return options;
}

FtpOptions anonymousOptions()
{
    // The certificate file and passive mode carry over from userOptions; host, login and TLS mode
    // are replaced below.
    FtpOptions options = userOptions(env("BRIMVALE_TEST_FTP_IMPLICIT_PORT").toInt());
    options.Host = QStringLiteral("localhost");
    options.Username = QStringLiteral("anonymous");
    options.Password = QStringLiteral("guest");
    options.UseTls = FtpOptions::Tls::Implicit;
    return options;
}

// Repeats the byte values 0 to 255 in order. The data therefore holds NUL, CR and LF, which a
// transfer in text mode could alter.
QByteArray allBytes(int copies)
{
    QByteArray bytes;
    for (int i = 0; i < copies * 256; ++i)
        bytes.append(char(i % 256));
    return bytes;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker keeps a missing file distinct from an empty one, so a comparison fails with a
    // readable reason.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// ASSERT_TRUE needs a function that returns void, and on failure it leaves this helper only, not
// the calling test. The file is flushed and closed when the QFile goes out of scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class FtpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!haveServers())
            GTEST_SKIP() << "no FTP test servers (scripts/test starts them)";
        ASSERT_TRUE(local.isValid());
    }

    // A fresh folder below the servers' roots for this test.
    QString ServerFolder(const QString &root, const QString &name)
    {
        // The folder is removed before it is made, because files left in it would turn up in the
        // listings that the tests compare exactly.
        const QString path = root + u'/' + name;
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        // vsftpd writes as its anonymous user, not as the test's.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                        | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                        | QFile::WriteOther | QFile::ExeOther);
        return path;
    }

    QTemporaryDir local;
};

} // namespace

TEST(FtpClientPaths, UrlPathEncodesAndMarksAbsolutePaths)
{
    // A path is relative to the login folder unless it starts with a slash. That slash is written
    // as %2F, so "/srv/in" as a folder becomes "/%2Fsrv/in/". Folders end with a slash, and the
    // empty path gives just "/".
    struct Case {
        const char *path;
        bool folder;
        const char *url;
    };
    const Case cases[] = {
        {"", true, "/"},
        {"a.txt", false, "/a.txt"},
        {"in/a b.txt", false, "/in/a%20b.txt"},
        {"in", true, "/in/"},
        {"/srv/in", true, "/%2Fsrv/in/"},
        {"/", true, "/%2F/"},
        {"in/#1?.txt", false, "/in/%231%3F.txt"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FtpClient::UrlPath(QString::fromUtf8(c.path), c.folder), QString::fromUtf8(c.url)) << c.path;
}

TEST_F(FtpClientTest, UploadDownloadDeleteRoundTripUnderEveryTlsMode)
{
    struct Case {
        const char *name;
        FtpOptions::Tls tls;
        bool privateData;
    };
    const Case cases[] = {
        {"none", FtpOptions::Tls::None, false},
        {"explicit-clear", FtpOptions::Tls::Explicit, false},
        {"explicit-private", FtpOptions::Tls::Explicit, true},
        {"require-private", FtpOptions::Tls::Require, true},
        {"implicit", FtpOptions::Tls::Implicit, false},
    };
    // 300 copies of 256 values make 76,800 bytes.
    const QByteArray bytes = allBytes(300);
    writeFile(local.filePath("up.bin"), bytes);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Implicit TLS is served by the other server, which has its own port, login and root, so
        // the options and both folder names depend on this flag.
        const bool implicit = c.tls == FtpOptions::Tls::Implicit;
        FtpOptions options = implicit ? anonymousOptions() : userOptions();
        options.UseTls = c.tls;
        options.PrivateData = c.privateData;
        const QString root = implicit ? env("BRIMVALE_TEST_FTP_ANON_ROOT") + QStringLiteral("/pub")
                                      : env("BRIMVALE_TEST_FTP_ROOT");
        const QString folder = ServerFolder(root, QString::fromLatin1(c.name));
        // The same folder is known by two names: folder is its path on disk, remoteFolder is what
        // the client has to ask the server for.
        const QString remoteFolder = implicit ? QStringLiteral("pub/") + QLatin1String(c.name)
                                              : QString::fromLatin1(c.name);
        // The name differs in each round because Download refuses to write onto a file that
        // exists.
        const QString down = local.filePath(QStringLiteral("down-") + QLatin1String(c.name));

        FtpClient ftp(options);
        ftp.Connect();
        ftp.Upload(local.filePath("up.bin"), remoteFolder + QStringLiteral("/file.bin"));
        EXPECT_EQ(readFile(folder + QStringLiteral("/file.bin")), bytes);
        ftp.Download(remoteFolder + QStringLiteral("/file.bin"), down);
        EXPECT_EQ(readFile(down), bytes);
        // The listing holds bare names, without the folder that was asked for.
        EXPECT_EQ(ftp.ListNames(remoteFolder), QStringList{QStringLiteral("file.bin")});
        ftp.Delete(remoteFolder + QStringLiteral("/file.bin"));
        EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/file.bin")));
    }
}

TEST_F(FtpClientTest, UploadReplacesTheRemoteFile)
{
    const QString folder = ServerFolder(env("BRIMVALE_TEST_FTP_ROOT"), QStringLiteral("replace"));
    // The old text is longer than the new one on purpose: if the file were overwritten without
    // being cut, its tail would remain after "new".
    writeFile(folder + QStringLiteral("/r.txt"), "an older and longer text");
    writeFile(local.filePath("r.txt"), "new");
    FtpClient ftp(userOptions());
    ftp.Connect();
    ftp.Upload(local.filePath("r.txt"), QStringLiteral("replace/r.txt"));
    EXPECT_EQ(readFile(folder + QStringLiteral("/r.txt")), QByteArray("new"));
}

TEST_F(FtpClientTest, DownloadOntoAnExistingFileFailsAndLeavesItAlone)
{
    const QString folder = ServerFolder(env("BRIMVALE_TEST_FTP_ROOT"), QStringLiteral("exists"));
    writeFile(folder + QStringLiteral("/e.txt"), "remote");
    writeFile(local.filePath("e.txt"), "local");
    FtpClient ftp(userOptions());
    ftp.Connect();
    try {
        ftp.Download(QStringLiteral("exists/e.txt"), local.filePath("e.txt"));
        FAIL() << "the download replaced a file";
    } catch (const EFtpError &error) {
        EXPECT_EQ(error.message(), NetTexts::FtpFileExists.arg(local.filePath("e.txt")));
    }
    EXPECT_EQ(readFile(local.filePath("e.txt")), QByteArray("local"));
    // Hidden files are listed too, so a partial download left under a temporary name would also be
    // found.
    EXPECT_EQ(QDir(local.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("e.txt")});
}

TEST_F(FtpClientTest, AFailedDownloadLeavesNoLocalFile)
{
    FtpClient ftp(userOptions());
    ftp.Connect();
    EXPECT_THROW(ftp.Download(QStringLiteral("no/such/file.txt"), local.filePath("f.txt")), EFtpError);
    EXPECT_TRUE(QDir(local.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(FtpClientTest, ACancelledDownloadLeavesNoLocalFile)
{
    const QString folder = ServerFolder(env("BRIMVALE_TEST_FTP_ROOT"), QStringLiteral("cancel"));
    // 4096 times 256 bytes is 1 MiB.
    writeFile(folder + QStringLiteral("/big.bin"), allBytes(4096));
    FtpOptions options = userOptions();
    bool cancel = false;
    // The callback refers to the local flag, so changing the flag later affects a client that
    // already has its options. The flag is declared before the client and so outlives it.
    options.Cancelled = [&cancel] { return cancel; };
    FtpClient ftp(options);
    ftp.Connect();
    // Set after Connect, so that the login goes through and the download is what gets cancelled.
    // Cancelling is reported as EAbort, while failures elsewhere in these tests give EFtpError.
    cancel = true;
    EXPECT_THROW(ftp.Download(QStringLiteral("cancel/big.bin"), local.filePath("big.bin")), EAbort);
    EXPECT_TRUE(QDir(local.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

TEST_F(FtpClientTest, OnlyNamesWithASizeAreFiles)
{
    const QString folder = ServerFolder(env("BRIMVALE_TEST_FTP_ROOT"), QStringLiteral("mixed"));
    writeFile(folder + QStringLiteral("/a.txt"), "a");
    // An empty file has a size, namely 0, and must still count as a file; the folder "sub" has
    // none.
    writeFile(folder + QStringLiteral("/b c.txt"), "");
    QDir().mkpath(folder + QStringLiteral("/sub"));
    const QString onlyFolders = ServerFolder(env("BRIMVALE_TEST_FTP_ROOT"), QStringLiteral("folders"));
    QDir().mkpath(onlyFolders + QStringLiteral("/one"));
    QDir().mkpath(onlyFolders + QStringLiteral("/two"));

    FtpClient ftp(userOptions());
    ftp.Connect();
    QStringList names = ftp.ListNames(QStringLiteral("mixed"));
    // Sorted because the order of a server's listing is not fixed. WithSize is then expected to
    // keep the order of the names it is given.
    names.sort();
    EXPECT_EQ(names, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b c.txt"), QStringLiteral("sub")}));
    QStringList files = ftp.WithSize(QStringLiteral("mixed"), names);
    EXPECT_EQ(files, (QStringList{QStringLiteral("a.txt"), QStringLiteral("b c.txt")}));
    EXPECT_TRUE(ftp.WithSize(QStringLiteral("folders"), ftp.ListNames(QStringLiteral("folders"))).isEmpty());
    // The server's root is the login folder here, so the absolute path
    // names the same folder.
    EXPECT_EQ(ftp.WithSize(QStringLiteral("/mixed"), names), files);
}

TEST_F(FtpClientTest, ActiveAndPassiveBothTransfer)
{
    const QString folder = ServerFolder(env("BRIMVALE_TEST_FTP_ROOT"), QStringLiteral("modes"));
    writeFile(folder + QStringLiteral("/m.txt"), "mode");
    // Both modes use the server without TLS, so the direction in which the data connection is
    // opened is what differs between the rounds.
    for (const bool passive : {true, false}) {
        SCOPED_TRACE(passive ? "passive" : "active");
        FtpOptions options = userOptions(env("BRIMVALE_TEST_FTP_PLAIN_PORT").toInt());
        options.Passive = passive;
        FtpClient ftp(options);
        ftp.Connect();
        EXPECT_EQ(ftp.ListNames(QStringLiteral("modes")), QStringList{QStringLiteral("m.txt")});
        const QString down = local.filePath(passive ? "passive.txt" : "active.txt");
        ftp.Download(QStringLiteral("modes/m.txt"), down);
        EXPECT_EQ(readFile(down), QByteArray("mode"));
    }
}

TEST_F(FtpClientTest, ABadLoginGivesTheServersTextWithoutThePassword)
{
    FtpOptions options = userOptions();
    options.Password = QStringLiteral("Wrong-secret-9");
    FtpClient ftp(options);
    try {
        ftp.Connect();
        FAIL() << "logged in with a wrong password";
    } catch (const EFtpError &error) {
        // 530 is the FTP reply code for a login that was not accepted.
        EXPECT_TRUE(error.message().contains(QStringLiteral("530"))) << error.message().toStdString();
        EXPECT_FALSE(error.message().contains(options.Password)) << error.message().toStdString();
    }
}

TEST_F(FtpClientTest, TlsAskedOfAServerWithoutItFails)
{
    // Explicit is expected to fail here just like Require: the client must not carry on in clear
    // when the server offers no TLS.
    for (const auto tls : {FtpOptions::Tls::Require, FtpOptions::Tls::Explicit}) {
        FtpOptions options = userOptions(env("BRIMVALE_TEST_FTP_PLAIN_PORT").toInt());
        options.UseTls = tls;
        FtpClient ftp(options);
        EXPECT_THROW(ftp.Connect(), EFtpError);
    }
}

TEST_F(FtpClientTest, AnUntrustedCertificateFails)
{
    // Roots that do not hold the tests' authority.
    for (const bool implicit : {false, true}) {
        FtpOptions options = implicit ? anonymousOptions() : userOptions();
        options.UseTls = implicit ? FtpOptions::Tls::Implicit : FtpOptions::Tls::Explicit;
        // Replaces the tests' own authority with a copy of the system's roots, so the servers and
        // logins stay valid and the certificate check is what changes.
        options.CaFile = local.filePath("other-roots.pem");
        QFile::copy(QStringLiteral("/etc/ssl/certs/ca-certificates.crt"), options.CaFile);
        EXPECT_THROW(FtpClient(options).Connect(), EFtpError) << implicit;
    }
}

// A port on loopback that was free a moment ago, and whether something
// listens on one.
int freePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // The zeroed address leaves the port at 0, which makes bind choose a free one; getsockname
    // then reads back which it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    ::bind(fd, reinterpret_cast<sockaddr *>(&address), size);
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &size);
    ::close(fd);
    return ntohs(address.sin_port);
}

bool listening(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(quint16(port));
    // A successful connect is the whole probe. The socket is closed straight away, so the server
    // sees a short connection without any command.
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

TEST_F(FtpClientTest, ACertificateForAnotherHostFails)
{
    // The script's server once more, with a certificate that names another
    // host only.
    const int port = freePort();
    QDir().mkpath(local.filePath("root"));
    QProcess server;
    // The "u:p" argument gives the login name and password that the options below use.
    server.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(BRIMVALE_TEST_SUPPORT "/../../scripts/ftp_test_server.py"), QStringLiteral("--port"),
                  QString::number(port), QStringLiteral("--root"), local.filePath("root"), QStringLiteral("--user"),
                  QStringLiteral("u:p"), QStringLiteral("--cert"), env("BRIMVALE_TEST_TLS_WRONG_CERT"),
                  QStringLiteral("--key"), env("BRIMVALE_TEST_TLS_WRONG_KEY")});
    ASSERT_TRUE(server.waitForStarted());
    // A started process is not yet a listening server, so the port is probed up to 200 times at 50
    // ms, roughly 10 seconds.
    for (int i = 0; i < 200 && !listening(port); ++i)
        QThread::msleep(50);
    FtpOptions options = userOptions(port);
    options.Username = QStringLiteral("u");
    options.Password = QStringLiteral("p");
    options.UseTls = FtpOptions::Tls::Explicit;
    EXPECT_THROW(FtpClient(options).Connect(), EFtpError);
    // The same server in clear: it was the certificate that failed.
    options.UseTls = FtpOptions::Tls::None;
    EXPECT_NO_THROW(FtpClient(options).Connect());
    // Waiting after the kill lets the process end before its QProcess is destroyed and before the
    // temporary folder it serves is removed.
    server.kill();
    server.waitForFinished();
}

TEST_F(FtpClientTest, LineBreaksNeverReachTheServer)
{
    FtpOptions options = userOptions();
    options.Password = QStringLiteral("x\r\nDELE a.txt");
    // FTP commands end at a line break, so this password would be read as "x" followed by a
    // separate DELE command. The constructor already refuses it, before any connection is made.
    EXPECT_THROW(FtpClient{options}, EFtpError);
    FtpClient ftp(userOptions());
    ftp.Connect();
    // Paths are checked at the call instead, here on a client that is connected and could
    // otherwise send the text.
    EXPECT_THROW(ftp.Delete(QStringLiteral("x\r\nRMD mixed")), EFtpError);
}
