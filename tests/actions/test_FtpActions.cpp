/*
 * Drives the FTP upload, download, delete and file-listing actions through whole script runs and
 * checks the outcome on the local disk, in the server's root folder, and in the script's status
 * and messages. A test puts server files straight on disk, adds actions, gives each one its
 * connection, then runs the script and reads the results. The fixture swaps the program-wide
 * network settings before a test and puts them back afterwards. One test also reads the server's
 * log to learn that a cancelled run dropped its connection. The last test needs no server, because
 * it validates actions without running them.
 */
#include "ActionTestSupport.h"

#include "actions/ActionTexts.h"
#include "actions/TFTPDeleteAction.h"
#include "actions/TFTPDownloadAction.h"
#include "actions/TFTPFilesAction.h"
#include "actions/TFTPUploadAction.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/support/CoreTexts.h"
#include "platform/net/NetSettings.h"
#include "platform/net/NetTexts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

// Runs against the FTP server with virtual users that scripts/servers
// starts on loopback (BRIMVALE_TEST_FTP_*), over explicit FTPS.
namespace {

// An unset variable gives an empty string rather than an error, so a port read through it becomes
// 0.
QString env(const char *name)
{
    return qEnvironmentVariable(name);
}

// A template, so that the fields are set on the concrete action type. Each action carries its own
// connection settings, so a test calls this for every action it runs, children of a files action
// included. A value that should differ, such as a wrong password, has to be set after this call.
template<class T>
void connectTo(T &action)
{
    action.Host = env("BRIMVALE_TEST_FTP_HOST");
    action.Port = env("BRIMVALE_TEST_FTP_PORT").toInt();
    action.Username = env("BRIMVALE_TEST_FTP_USER");
    action.Password = env("BRIMVALE_TEST_FTP_PASSWORD");
    action.Passive = true;
    action.UseTLS = TFTPAction::utUseExplicitTLS;
    action.DataPortProtection = TFTPAction::ftpdpsPrivate;
}

// A file that cannot be opened gives a marker instead of empty bytes, so a missing file does not
// compare equal to an empty one.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Returns void because ASSERT_TRUE needs that. A failure leaves only this function and the calling
// test goes on. The file closes at the end of the scope, so its bytes are written out before the
// script runs.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The test server's log lines start with the client's "address:port-" of
// their session. The session that changed into folder is the one whose
// lines start like its CWD line; tests running at the same time have
// sessions of their own.
QByteArray sessionOfFolder(const QString &log, const QByteArray &folder)
{
    for (const QByteArray &line : readFile(log).split('\n')) {
        const qsizetype cwd = line.indexOf("] CWD ");
        // The space after the folder keeps "/stop" from matching a line about "/stop2".
        if (cwd < 0 || !line.contains(folder + ' '))
            continue;
        const qsizetype start = line.lastIndexOf(' ', line.indexOf("-[")) + 1;
        return line.mid(start, line.indexOf("-[") - start + 1);
    }
    return {};
}

// Reads the log afresh on each call, so it can be polled while the server is still writing. The
// dash that ends session keeps port 5000 from matching 50001.
bool sessionClosed(const QString &log, const QByteArray &session)
{
    for (const QByteArray &line : readFile(log).split('\n')) {
        if (line.contains(' ' + session) && line.contains("FTP session closed"))
            return true;
    }
    return false;
}

class FtpActions : public ActionRunTest
{
protected:
    void SetUp() override
    {
        // The skip leaves out the rest of SetUp and the test body, but TearDown still runs and
        // installs the unchanged m_saved again.
        if (!qEnvironmentVariableIsSet("BRIMVALE_TEST_FTP_PORT"))
            GTEST_SKIP() << "no FTP test server (scripts/test starts it)";
        // Works on a copy, so only the certificate authority file differs and m_saved stays as it
        // was for TearDown.
        NetSettings settings = m_saved;
        settings.CaFile = env("BRIMVALE_TEST_CA_FILE");
        settings.Install();
    }
    void TearDown() override { m_saved.Install(); }

    // Gives a test an empty folder under the server's root, without leftovers of an earlier run.
    // The returned path is the one on disk; the actions name the same folder relative to the root,
    // as in "actions/u.bin".
    QString ServerFolder(const QString &name)
    {
        const QString path = env("BRIMVALE_TEST_FTP_ROOT") + u'/' + name;
        QDir(path).removeRecursively();
        QDir().mkpath(path);
        return path;
    }

    // Joins the messages of every type, so a search for a password covers more than the error
    // lines.
    QString LogText() const
    {
        QStringList texts;
        for (const MessageLog::Message &message : log.All())
            texts.append(message.text);
        return texts.join(u'\n');
    }

    QTemporaryDir local;

private:
    // Read when the fixture is constructed, which is before SetUp installs the changed settings.
    NetSettings m_saved = NetSettings::program();
};

// Runs the check over the script's actions without starting the script, and returns only the text
// of each error line.
QStringList errorLines(TJuxtornScript &script)
{
    TCheckErrorsObject check;
    check.Init(&script, {});
    check.Check();
    QStringList errors;
    for (const TCheckErrorsObject::ErrorLine &line : check.Errors())
        errors.append(line.text);
    return errors;
}

} // namespace

TEST_F(FtpActions, UploadDownloadAndDeleteRoundTrip)
{
    const QString folder = ServerFolder(QStringLiteral("actions"));
    QByteArray bytes;
    // The step of 7 shares no factor with 256, so every byte value occurs, line breaks and zero
    // included. A transfer that converted text or stopped at a zero byte would change the content.
    for (int i = 0; i < 70000; ++i)
        bytes.append(char((i * 7) % 256));
    writeFile(local.filePath("up.bin"), bytes);

    auto *up = Add<TFTPUploadAction>(script, "Up");
    connectTo(*up);
    up->Source = local.filePath("up.bin");
    up->Destination = QStringLiteral("actions/u.bin");
    auto *down = Add<TFTPDownloadAction>(script, "Down");
    connectTo(*down);
    down->Source = QStringLiteral("actions/u.bin");
    down->Destination = local.filePath("down.bin");
    // The order matters: the download reads what the upload stored, and the delete comes last so
    // that the server file is gone at the end.
    auto *del = Add<TFTPDeleteAction>(script, "Del");
    connectTo(*del);
    del->Source = QStringLiteral("actions/u.bin");
    RunScript();

    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    EXPECT_EQ(readFile(local.filePath("down.bin")), bytes);
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/u.bin")));
    EXPECT_EQ(Trace(), (QStringList{
                           "Up: " + ActionTexts::FtpUploadedTo.arg(up->Source, up->Destination),
                           "Down: " + ActionTexts::FtpDownloadedTo.arg(down->Source, down->Destination),
                           "Del: " + ActionTexts::FtpDeleted.arg(del->Source),
                       }));
}

TEST_F(FtpActions, DownloadOntoAnExistingFileFailsAndKeepsIt)
{
    const QString folder = ServerFolder(QStringLiteral("existing"));
    // The two files differ in content, so the last check can tell a kept local file from an
    // overwritten one.
    writeFile(folder + QStringLiteral("/x.txt"), "remote");
    writeFile(local.filePath("x.txt"), "local");
    auto *down = Add<TFTPDownloadAction>(script, "Down");
    connectTo(*down);
    down->Source = QStringLiteral("existing/x.txt");
    down->Destination = local.filePath("x.txt");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_TRUE(script.ErrorMessage().contains(NetTexts::FtpFileExists.arg(local.filePath("x.txt"))))
        << script.ErrorMessage().toStdString();
    EXPECT_EQ(readFile(local.filePath("x.txt")), QByteArray("local"));
}

TEST_F(FtpActions, ABadLoginFailsWithoutShowingThePassword)
{
    auto *del = Add<TFTPDeleteAction>(script, "Del");
    connectTo(*del);
    // Set after connectTo, which would otherwise put the valid password back.
    del->Password = QStringLiteral("Not-the-password-4");
    del->Source = QStringLiteral("anything.txt");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    // 530 is the FTP reply for a login that was not accepted, so the failure comes from the login
    // and not from the missing file.
    EXPECT_TRUE(script.ErrorMessage().contains(QStringLiteral("530"))) << script.ErrorMessage().toStdString();
    EXPECT_FALSE(script.ErrorMessage().contains(del->Password));
    EXPECT_FALSE(LogText().contains(del->Password));
}

TEST_F(FtpActions, FilesIteratorRunsOncePerFileOnly)
{
    struct Case {
        const char *name;
        QStringList files;
        QStringList folders;
        QStringList passes;
    };
    const Case cases[] = {
        {"files and subfolders", {"b.txt", "a.txt"}, {"sub"}, {"a.txt", "b.txt"}},
        {"only subfolders", {}, {"one", "two"}, {}},
        {"empty", {}, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new script for each case, so actions and trace lines of the case before do not count.
        // The server folder is shared by name and emptied by ServerFolder.
        ActionScript run;
        const QString folder = ServerFolder(QStringLiteral("iter"));
        for (const QString &file : c.files)
            writeFile(folder + u'/' + file, file.toUtf8());
        // The inner folder makes each subfolder non-empty, and neither level may cause a pass.
        for (const QString &sub : c.folders)
            QDir().mkpath(folder + u'/' + sub + QStringLiteral("/inner"));
        auto *files = run.Add<TFTPFilesAction>(run.script, "Ftp");
        connectTo(*files);
        files->Directory = QStringLiteral("iter");
        // Added under the files action, not the script, so it runs once per pass and its trace
        // lines count the passes.
        auto *seen = run.Add<TRunTestValue>(*files, "Seen");
        seen->Template = QStringLiteral("%Ftp.FileName%");
        run.RunScript();
        ASSERT_EQ(run.script.Status(), esSuccess) << run.script.ErrorMessage().toStdString();
        QStringList passes;
        for (const QString &line : run.Trace()) {
            if (line.startsWith(QStringLiteral("Seen: ")))
                passes.append(line.mid(6));
        }
        // The server decides the order of the listing, so the names are sorted before they are
        // compared with the sorted expectation.
        passes.sort();
        EXPECT_EQ(passes, c.passes);
    }
}

TEST_F(FtpActions, AChildDownloadsTheCurrentFileOverItsOwnConnection)
{
    const QString folder = ServerFolder(QStringLiteral("each"));
    writeFile(folder + QStringLiteral("/one.txt"), "1");
    writeFile(folder + QStringLiteral("/two.txt"), "22");
    auto *files = Add<TFTPFilesAction>(script, "Ftp");
    connectTo(*files);
    files->Directory = QStringLiteral("each");
    auto *down = Add<TFTPDownloadAction>(*files, "Down");
    connectTo(*down);
    // FileName carries no folder, so both paths add their own. The placeholder is expanded anew in
    // each pass: the first file gives "each/one.txt" if the server lists it first.
    down->Source = QStringLiteral("each/%Ftp.FileName%");
    down->Destination = local.path() + QStringLiteral("/%Ftp.FileName%");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << script.ErrorMessage().toStdString();
    EXPECT_EQ(readFile(local.filePath("one.txt")), QByteArray("1"));
    EXPECT_EQ(readFile(local.filePath("two.txt")), QByteArray("22"));
}

TEST_F(FtpActions, ACancelEndsTheFilesLoopAndClosesTheConnection)
{
    const QString folder = ServerFolder(QStringLiteral("stop"));
    for (const char *name : {"a.txt", "b.txt", "c.txt"})
        writeFile(folder + u'/' + QLatin1String(name), "x");
    const QString serverLog = env("BRIMVALE_TEST_FTP_LOG");

    auto *files = Add<TFTPFilesAction>(script, "Ftp");
    connectTo(*files);
    files->Directory = QStringLiteral("stop");
    auto *seen = Add<TRunTestValue>(*files, "Seen");
    seen->Template = QStringLiteral("%Ftp.FileName%");
    // The capture keeps the handler that was there and calls it first, so the "Seen: " line
    // reaches the trace before the cancel. The cancel is set from inside the run, during the first
    // pass.
    script.OnMessage = [this, logged = script.OnMessage](QObject *sender, TMessageType type, const QString &text,
                                                          quint32 time, quint32 profile) {
        logged(sender, type, text, time, profile);
        if (text.contains(QStringLiteral("Seen: ")))
            script.SetCancel(true);
    };
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    int seenLines = 0;
    for (const QString &line : Trace())
        seenLines += line.startsWith(QStringLiteral("Seen: ")) ? 1 : 0;
    // The folder holds three files, so a single line shows that the remaining passes were dropped.
    EXPECT_EQ(seenLines, 1);
    EXPECT_TRUE(Trace().last().endsWith(CoreTexts::OperationAborted));

    // The server writes its log line when it notices the close.
    const QByteArray session = sessionOfFolder(serverLog, "/stop");
    ASSERT_FALSE(session.isEmpty()) << "no CWD into the folder in the server's log";
    // Polls up to 200 times with 50 ms between, about ten seconds at most, and stops as soon as
    // the line appears.
    for (int i = 0; i < 200 && !sessionClosed(serverLog, session); ++i)
        QThread::msleep(50);
    EXPECT_TRUE(sessionClosed(serverLog, session)) << session.toStdString();
}

using FtpActionSettings = ActionRunTest;

// Uses the plain fixture under another name, so it also runs when no FTP server is available.
TEST_F(FtpActionSettings, ValidateNamesEverySettingThatIsMissing)
{
    Add<TFTPFilesAction>(script, "Files");
    Add<TFTPDownloadAction>(script, "Down");
    Add<TFTPUploadAction>(script, "Up");
    Add<TFTPDeleteAction>(script, "Del");
    const QStringList errors = errorLines(script);
    const QStringList login{ActionTexts::DefineHost, ActionTexts::FtpDefineUsername, ActionTexts::FtpDefinePassword};
    const QStringList transfer = login + QStringList{ActionTexts::DefineSource, ActionTexts::DefineDestination};
    const QStringList removal = login + QStringList{ActionTexts::DefineSource};
    // A text counts when any of the four actions reports it; the login texts occur twice in the
    // joined list, which only repeats the check.
    for (const QString &error : transfer + removal)
        EXPECT_TRUE(errors.join(u'\n').contains(error)) << error.toStdString();
    EXPECT_EQ(ActionTexts::FtpDefineUsername, QStringLiteral("Define username."));
    EXPECT_EQ(ActionTexts::FtpDefinePassword, QStringLiteral("Define password."));
}
