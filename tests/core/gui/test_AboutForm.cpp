#include "core/gui/FileDialogs.h"
#include "core/gui/GuiTexts.h"
#include "core/gui/ShellOpen.h"
#include "core/gui/TAboutForm.h"
#include "core/gui/VersionCheck.h"
#include "core/gui/HttpsFetch.h"
#include "core/support/Exception.h"
#include "platform/net/NetSettings.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The About box against a loopback HTTPS server whose certificate comes
// from a throw-away certificate authority made here with openssl.
class TestAboutForm : public QObject
{
    Q_OBJECT

    QTemporaryDir m_folder; // the authority, the server's files
    QProcess m_peer;
    int m_port = 0;
    // Not owned here: the installed unique_ptr owns the object, so this pointer is good only
    // between init() and cleanup().
    RecordingShellOpen *m_shell = nullptr;
    std::unique_ptr<ShellOpen> m_previousShell;
    ScriptedFileDialogs *m_dialogs = nullptr;
    std::unique_ptr<FileDialogs> m_previousDialogs;

    QString Path(const QString &name) const { return m_folder.path() + u'/' + name; }
    QString Url(const QString &path) const { return QStringLiteral("https://localhost:%1/").arg(m_port) + path; }

    static bool Run(const QStringList &arguments, const QString &folder)
    {
        QProcess process;
        process.setWorkingDirectory(folder);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("openssl"), arguments);
        // waitForFinished also returns false when openssl can't be started, so a missing program
        // ends up here as well as a timeout or an error code.
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            qWarning("%s", process.readAll().constData());
            return false;
        }
        return true;
    }

    // Opening for writing truncates, so a test can replace a file served by an earlier one.
    // QVERIFY returns only from this helper; after a failure here, the calling test still runs on.
    void Serve(const QString &name, const QByteArray &bytes)
    {
        QFile file(Path("www/" + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // A shown box for a program of OwnVersion, its check finished.
    std::unique_ptr<TAboutForm> CheckedBox(const QString &OwnVersion, const QString &VersionUrl)
    {
        auto box = std::make_unique<TAboutForm>();
        box->ProductLine = "Juxtorn Brim Vale Console";
        box->Version = OwnVersion;
        box->VersionPrefix = GuiTexts::VersionPrefix;
        box->ZipName = GuiTexts::ZipName;
        box->VersionUrl = VersionUrl;
        box->DownloadUrl = Url("");
        // The spy must exist before show(), which starts the check, or an early signal could be
        // missed.
        QSignalSpy checked(box.get(), &TAboutForm::checkFinished);
        box->show();
        // An empty address is not waited for. A timeout only warns here and leaves the verdict to
        // the caller's own checks.
        if (!VersionUrl.isEmpty() && !checked.wait(60000))
            qWarning("the version check did not finish");
        return box;
    }

    static QString Status(TAboutForm &box) { return box.findChild<QLabel *>("lblStatus")->text(); }
    // isHidden() tells whether the label itself was hidden, whatever the state of the window
    // around it.
    static bool StatusShown(TAboutForm &box) { return !box.findChild<QLabel *>("lblStatus")->isHidden(); }

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        const QString folder = m_folder.path();
        QDir(folder).mkpath("www");
        QFile extensions(Path("server.ext"));
        QVERIFY(extensions.open(QIODevice::WriteOnly));
        extensions.write("basicConstraints=CA:FALSE\nsubjectAltName=DNS:localhost,IP:127.0.0.1\n"
                         "subjectKeyIdentifier=hash\nauthorityKeyIdentifier=keyid\n");
        // Closing flushes the text to disk before openssl reads it.
        extensions.close();
        // The order matters: the authority's key and certificate come first, then the server's key
        // and request, and the last command signs that request with the authority's files.
        QVERIFY(Run({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.pem",
                     "-days", "2", "-subj", "/CN=About test authority", "-addext",
                     "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
                    folder));
        QVERIFY(Run({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "server.key", "-out", "server.csr",
                     "-subj", "/CN=localhost"},
                    folder));
        QVERIFY(Run({"x509", "-req", "-in", "server.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial",
                     "-out", "server.pem", "-days", "2", "-extfile", "server.ext"},
                    folder));
        m_peer.start("python3", {BRIMVALE_GUI_TESTS "/about_test_peer.py", Path("server.pem"), Path("server.key"),
                                 Path("www")});
        QVERIFY(m_peer.waitForStarted(10000) && m_peer.waitForReadyRead(10000));
        // The first line the server prints is its port. Text that isn't a number converts to 0,
        // which the next check rejects.
        m_port = m_peer.readLine().trimmed().toInt();
        QVERIFY(m_port > 0);
        // Installed for the whole process, so a test that changes these settings has to put them
        // back.
        NetSettings settings;
        settings.CaFile = Path("ca.pem");
        settings.Install();

        Serve("version.html", "<p>Latest: Juxtorn Brim Vale (6.1.0) for Linux</p>");
        // The same text without the closing parenthesis after the version, which must not count as
        // an offer.
        Serve("open.html", "<p>Latest: Juxtorn Brim Vale (6.1.0 for Linux</p>");
    }

    void cleanupTestCase()
    {
        // Closes the server's standard input and gives it five seconds to exit. After that it is
        // killed, so that it doesn't outlive the tests.
        m_peer.closeWriteChannel();
        if (!m_peer.waitForFinished(5000)) {
            m_peer.kill();
            m_peer.waitForFinished(5000);
        }
    }

    void init()
    {
        // QtTest calls init() before each test function and each data row, so every run starts
        // with empty records.
        m_shell = new RecordingShellOpen;
        m_previousShell = InstallShellOpen(std::unique_ptr<ShellOpen>(m_shell));
        m_dialogs = new ScriptedFileDialogs;
        m_previousDialogs = InstallFileDialogs(std::unique_ptr<FileDialogs>(m_dialogs));
    }

    void cleanup()
    {
        InstallShellOpen(std::move(m_previousShell));
        InstallFileDialogs(std::move(m_previousDialogs));
    }

    void versionPages_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("own");
        QTest::addColumn<bool>("newer");
        const QString page = "x Juxtorn Brim Vale (6.1.0) y";
        QTest::newRow("older program") << page << "6.0.19" << true;
        QTest::newRow("same version") << page << "6.1.0" << false;
        QTest::newRow("newer program") << page << "6.2.0" << false;
        // Compared as text, "20" would sort before "9" and the update would be missed.
        QTest::newRow("parts compare as numbers") << "Juxtorn Brim Vale (6.0.20)" << "6.0.9" << true;
        QTest::newRow("no closing parenthesis") << "Juxtorn Brim Vale (6.1.0" << "6.0.19" << false;
        QTest::newRow("no prefix") << "Brim Vale 6.1.0)" << "6.0.19" << false;
        // Only the first match is read: 5.0.0 is older than 6.0.0, so the later 7.0.0 changes
        // nothing.
        QTest::newRow("first prefix counts") << "Juxtorn Brim Vale (5.0.0) Juxtorn Brim Vale (7.0.0)" << "6.0.0" << false;
    }

    void versionPages()
    {
        QFETCH(QString, page);
        QFETCH(QString, own);
        QFETCH(bool, newer);
        QCOMPARE(CheckVersionPage(page, GuiTexts::VersionPrefix, own), newer);
    }

    void digestTexts()
    {
        // A SHA-256 digest is 64 hex digits. The result is in lower case, text after the digest is
        // ignored, and 63 digits give an empty result.
        const QByteArray hex(64, 'A');
        QCOMPARE(ParseSha256Text(hex + "  JuxtornBrimvaleSetup.zip\n"), hex.toLower());
        QCOMPARE(ParseSha256Text(hex), hex.toLower());
        QVERIFY(ParseSha256Text("not a digest").isEmpty());
        QVERIFY(ParseSha256Text(QByteArray(63, 'a')).isEmpty());
    }

    void aNewerVersionIsOfferedOverHttps_data()
    {
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("offered");
        QTest::newRow("older program") << "6.0.19" << "version.html" << true;
        QTest::newRow("same version") << "6.1.0" << "version.html" << false;
        QTest::newRow("prefix without parenthesis") << "6.0.19" << "open.html" << false;
        QTest::newRow("https redirect") << "6.0.19" << "to-https/version.html" << true;
        // Starting from an https address isn't enough: a redirect to plain http must end the check
        // without an offer.
        QTest::newRow("plain http redirect") << "6.0.19" << "to-http/version.html" << false;
        QTest::newRow("missing page") << "6.0.19" << "none.html" << false;
    }

    void aNewerVersionIsOfferedOverHttps()
    {
        QFETCH(QString, own);
        QFETCH(QString, path);
        QFETCH(bool, offered);
        auto box = CheckedBox(own, Url(path));
        QCOMPARE(box->DownloadOffered(), offered);
        // The label is hidden whenever nothing is offered, so a missing page shows the user no
        // error.
        QCOMPARE(StatusShown(*box), offered);
        if (offered)
            QCOMPARE(Status(*box), QString("New version available. Click here to download."));
    }

    void withoutAnHttpsAddressNothingIsAsked_data()
    {
        QTest::addColumn<QString>("address");
        QTest::newRow("empty") << "";
        // Data functions run after initTestCase(), so the port is already known.
        QTest::newRow("plain http") << QString("http://localhost:%1/version.html").arg(m_port);
    }

    void withoutAnHttpsAddressNothingIsAsked()
    {
        QFETCH(QString, address);
        auto box = CheckedBox("6.0.19", address);
        QVERIFY(!box->DownloadOffered());
        QVERIFY(!StatusShown(*box));
    }

    void aCertificateOfAnotherAuthorityIsRefused()
    {
        NetSettings system; // the system's roots do not know the test authority
        system.Install();
        bool refused = false;
        try {
            FetchHttps(Url("version.html"), 1024);
        } catch (const Exception &) {
            // Only noted at this point. A failing QVERIFY would leave the function before the test
            // authority is installed again, and later tests would then fail too.
            refused = true;
        }
        NetSettings settings;
        settings.CaFile = Path("ca.pem");
        settings.Install();
        QVERIFY(refused);
    }

    void aCancelledSaveDialogDownloadsNothing()
    {
        Serve(GuiTexts::ZipName, "archive");
        auto box = CheckedBox("6.0.19", Url("version.html"));
        QVERIFY(box->DownloadOffered());
        // An empty answer stands for a cancelled dialog.
        m_dialogs->NextAnswer.clear();
        QSignalSpy downloaded(box.get(), &TAboutForm::downloadFinished);
        box->StartDownload();
        QCOMPARE(m_dialogs->LastFolder, GuiTexts::ZipName);
        QCOMPARE(Status(*box), QString("New version available. Click here to download."));
        // No transfer started: nothing is shown of one and nothing ends.
        QVERIFY(box->findChild<QProgressBar *>("pbDownload")->isHidden());
        // Gives a queued signal the chance to arrive before the count is checked.
        QCoreApplication::processEvents();
        QCOMPARE(downloaded.count(), 0);
        QVERIFY(m_shell->Opened.isEmpty());
    }

    void aGoodArchiveOpensItsFolder()
    {
        const QByteArray archive = "PK archive bytes";
        Serve(GuiTexts::ZipName, archive);
        // The digest file has the layout of sha256sum output: the hex digest, two blanks, the file
        // name and a newline.
        Serve(GuiTexts::ZipName + ".sha256",
              QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex() + "  " + GuiTexts::ZipName.toLatin1() + "\n");
        QTemporaryDir target;
        auto box = CheckedBox("6.0.19", Url("version.html"));
        m_dialogs->NextAnswer = target.path() + "/setup"; // the extension is added
        QSignalSpy downloaded(box.get(), &TAboutForm::downloadFinished);
        box->StartDownload();
        // StartDownload() returns while the transfer is still under way, so the status can be read
        // before the wait.
        QCOMPARE(Status(*box), QString("Downloading..."));
        QVERIFY(downloaded.wait(60000));
        QFile file(target.path() + "/setup.zip");
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), archive);
        // The folder that holds the archive is opened, not the archive itself.
        QCOMPARE(m_shell->Opened, QList<QUrl>{QUrl::fromLocalFile(target.path())});
        QVERIFY(m_shell->Started.isEmpty()); // nothing downloaded runs
        QVERIFY(!StatusShown(*box));
    }

    void aWrongDigestDeletesTheArchive_data()
    {
        // One row is a well-formed digest of other bytes, the other has no digest in it. Both must
        // remove the saved file and open nothing.
        QTest::addColumn<QByteArray>("digestFile");
        QTest::newRow("another archive's digest")
            << QCryptographicHash::hash("other", QCryptographicHash::Sha256).toHex();
        QTest::newRow("no digest at all") << QByteArray("garbage");
    }

    void aWrongDigestDeletesTheArchive()
    {
        QFETCH(QByteArray, digestFile);
        Serve(GuiTexts::ZipName, "PK archive bytes");
        Serve(GuiTexts::ZipName + ".sha256", digestFile);
        QTemporaryDir target;
        auto box = CheckedBox("6.0.19", Url("version.html"));
        m_dialogs->NextAnswer = target.path() + "/setup.zip";
        QSignalSpy downloaded(box.get(), &TAboutForm::downloadFinished);
        box->StartDownload();
        QVERIFY(downloaded.wait(60000));
        QVERIFY(!QFile::exists(target.path() + "/setup.zip"));
        QVERIFY(m_shell->Opened.isEmpty());
    }

    void closingTheBoxCancelsTheCheck()
    {
        auto box = std::make_unique<TAboutForm>();
        box->Version = "6.0.19";
        box->VersionPrefix = GuiTexts::VersionPrefix;
        box->VersionUrl = Url("stall");
        QSignalSpy checked(box.get(), &TAboutForm::checkFinished);
        box->show();
        // The check is still running at this point, so accept() closes the box in the middle of
        // it.
        QCOMPARE(Status(*box), QString("Checking for new version..."));
        box->accept();
        // The late end of the check touches nothing; the box joins its
        // thread as it goes.
        QCoreApplication::processEvents();
        box.reset();
        // The spy outlives the box, so a signal sent during its destruction would be counted as
        // well.
        QCOMPARE(checked.count(), 0);
    }
};

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in a source file rather than a header.
QTEST_MAIN(TestAboutForm)
#include "test_AboutForm.moc"
