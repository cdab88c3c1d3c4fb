// The FTP browser against the test FTP servers on loopback, the copy step
// of a new FTP action, and the FTP editors' connection page.

#include "actions/TFTPDownloadAction.h"
#include "actions/TFTPFilesAction.h"
#include "actions/TFTPUploadAction.h"
#include "core/support/RecordingNotifier.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TBrowseFtpForm.h"
#include "designer/editors/TCopyPropertiesForm.h"
#include "designer/editors/TEditorFormFtp.h"
#include "tests/designer/editors/EditorTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Must be called before the code that opens the dialog, because that call blocks until the dialog
// closes. The zero timer fires once an event loop runs, which is the dialog's own loop, so the
// answer is given from inside the blocking call. When the active modal widget is missing or of
// another type, the answer is not called and nothing reports it, so callers check the effect.
template <typename Dialog>
void WhenOpen(const std::function<void(Dialog *)> &answer)
{
    // The function is captured by value because the caller's temporary is gone by the time the
    // timer fires.
    QTimer::singleShot(0, qApp, [answer] {
        if (auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget()))
            answer(dialog);
    });
}

QStringList Texts(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts.append(list->item(i)->text());
    return texts;
}

// The check in here returns from this helper only. The calling test is marked as failed but
// carries on with its next line.
void Select(QListWidget *list, const QString &text)
{
    const QList<QListWidgetItem *> found = list->findItems(text, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    list->setCurrentItem(found.first());
}

// The test server's settings, or empty when scripts/servers did not start it.
FtpOptions TestServer(const char *portVariable = "BRIMVALE_TEST_FTP_PLAIN_PORT")
{
    // An unset or non-numeric port variable reads as 0 and unset texts read as empty, so callers
    // ask ServersRun() first.
    FtpOptions options;
    options.Host = qEnvironmentVariable("BRIMVALE_TEST_FTP_HOST");
    options.Port = qEnvironmentVariableIntValue(portVariable);
    options.Username = qEnvironmentVariable("BRIMVALE_TEST_FTP_USER");
    options.Password = qEnvironmentVariable("BRIMVALE_TEST_FTP_PASSWORD");
    options.Passive = true;
    return options;
}

// There are three outcomes: true with the plain port set, an abort of the whole run under CI, and
// false elsewhere. The caller has to do the skipping itself, since QSKIP leaves only the function
// it stands in. The plain port variable stands for all servers, including the one that requires
// TLS.
bool ServersRun()
{
    if (qEnvironmentVariableIsSet("BRIMVALE_TEST_FTP_PLAIN_PORT"))
        return true;
    if (qEnvironmentVariableIsSet("CI"))
        qFatal("the FTP test servers are not running");
    return false;
}

} // namespace

class TestFtpEditors : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { RegisterEditorsOnce(); }

    // Each test gets a new recorder, so messages of an earlier test can't satisfy a later check.
    void init()
    {
        notifier = std::make_shared<RecordingNotifier>();
        scoped = std::make_unique<ScopedNotifier>(notifier);
    }

    void cleanup() { scoped.reset(); }

    void relativeFoldersStartBelowTheRoot()
    {
        // The root is cut off and a closing slash added: "/home/in/daily" below "/home/" leaves
        // "in/daily/". The root itself leaves an empty text, not "/".
        QCOMPARE(TBrowseFtpForm::RelativeFolder("/home/in/daily", "/home/"), QString("in/daily/"));
        QCOMPARE(TBrowseFtpForm::RelativeFolder("/", "/"), QString());
        QCOMPARE(TBrowseFtpForm::RelativeFolder("/out", "/"), QString("out/"));
        QCOMPARE(TBrowseFtpForm::ParentFolder("/out/daily"), QString("/out"));
        QCOMPARE(TBrowseFtpForm::ParentFolder("/out"), QString("/"));
        // Joining at the root must not double the slash, so "/" and "out" give "/out".
        QCOMPARE(TBrowseFtpForm::ChildFolder("/", "out"), QString("/out"));
        QCOMPARE(TBrowseFtpForm::ChildFolder("/out", "daily"), QString("/out/daily"));
    }

    void browsesFromTheLoginFolder()
    {
        if (!ServersRun())
            QSKIP("the FTP test servers are not running");
        // The process id keeps runs that share one server root out of each other's folders.
        const QString top = QStringLiteral("bv_browse_%1").arg(QCoreApplication::applicationPid());
        // The files are made directly on disk, so this folder has to be the one the FTP login sees
        // as "/".
        QDir root(qEnvironmentVariable("BRIMVALE_TEST_FTP_ROOT"));
        QVERIFY(root.mkpath(top + "/out"));
        QFile file(root.filePath(top + "/out/report.csv"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("a;b\n");
        file.close();

        TBrowseFtpForm form(TestServer());
        // The form is driven without being executed. Connecting comes first, as the folder lists
        // are filled from the server.
        form.Connect();
        form.Prepare();
        // The login folder is the top of what can be browsed, hence no ".." entry there. One level
        // down it becomes the first entry.
        QCOMPARE(form.RootFolder, QString("/"));
        QVERIFY(!Texts(form.eFolders).contains(".."));
        QVERIFY(Texts(form.eFolders).contains(top));
        // OK without a selection at the login folder: empty.
        QCOMPARE(form.FileName(), QString());

        form.OpenFolder(top);
        QCOMPARE(Texts(form.eFolders).first(), QString(".."));
        form.OpenFolder("out");
        QCOMPARE(Texts(form.eFiles), QStringList{"report.csv"});
        // With no file selected the result is the folder relative to the login folder, ending in a
        // slash. Selecting a file appends its name to that.
        QCOMPARE(form.FileName(), top + "/out/");
        Select(form.eFiles, "report.csv");
        QCOMPARE(form.FileName(), top + "/out/report.csv");
        form.OpenFolder("..");
        // CurrentFolder() is absolute on the server while FileName() is relative, so after going
        // up they read "/" + top and top + "/".
        QCOMPARE(form.CurrentFolder(), "/" + top);
        QCOMPARE(form.FileName(), top + "/");
        QDir(root.filePath(top)).removeRecursively();
    }

    void connectionFailuresComeBeforeTheDialog()
    {
        if (!ServersRun())
            QSKIP("the FTP test servers are not running");
        // "No" TLS against a server that requires it: refused at login.
        TBrowseFtpForm refused(TestServer("BRIMVALE_TEST_FTP_TLS_REQUIRED_PORT"));
        try {
            refused.Connect();
            QFAIL("logged in in clear");
        } catch (const Exception &e) {
            // Looking for the reason in the message tells a refusal over encryption from other
            // failures, such as a server that can't be reached.
            QVERIFY2(e.message().contains("TLS", Qt::CaseInsensitive) || e.message().contains("SSL"),
                     qPrintable(e.message()));
        }

        // A port box without a whole number fails before anything opens.
        TJuxtornScript script;
        auto *download = AddAction(script, "TFTPDownloadAction", "Get1");
        auto frame = OpenEditor(download);
        auto *editor = qobject_cast<TEditorFormFtpDownload *>(frame.get());
        QVERIFY(editor);
        editor->Connection->ePort->setText("ftp");
        // The click is handled before this call returns, so the message is already recorded on the
        // next line.
        editor->findChild<QPushButton *>("btnRemote")->click();
        QCOMPARE(notifier->Messages().last().Text, EditorTexts::NotValidInteger.arg("ftp"));
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        try {
            frame->Save();
            QFAIL("saved a port that is no number");
        } catch (const Exception &) {
        }
        // The rejected text stays in the box for the user to correct.
        QCOMPARE(editor->Connection->ePort->text(), QString("ftp"));
    }

    void browseButtonFillsTheRemoteField()
    {
        if (!ServersRun())
            QSKIP("the FTP test servers are not running");
        TJuxtornScript script;
        auto *files = AddAction(script, "TFTPFilesAction", "Files1");
        auto frame = OpenEditor(files);
        auto *editor = qobject_cast<TEditorFormFtpFiles *>(frame.get());
        const FtpOptions server = TestServer();
        editor->Connection->eHost->setText(server.Host);
        editor->Connection->ePort->setText(QString::number(server.Port));
        editor->Connection->eUsername->setText(server.Username);
        editor->Connection->ePassword->setText(server.Password);
        editor->Connection->cbPassive->setChecked(true);
        // The old text proves that the field is really overwritten: accepting at the login folder
        // yields an empty name.
        editor->eSource->setText("old");
        WhenOpen<TBrowseFtpForm>([](TBrowseFtpForm *form) { form->accept(); });
        editor->findChild<QPushButton *>("btnRemote")->click();
        QCOMPARE(editor->eSource->text(), QString()); // OK at the login folder
    }

    void aNewActionCopiesAnotherFtpActionsSettings()
    {
        TJuxtornScript script;
        auto *upload = AddAction(script, "TFTPUploadAction", "Put1");
        int shown = 0;
        // If opening the editor runs no event loop, this timer stays pending and fires in the
        // second dialog below. The count is no longer checked by then, and it lives until the test
        // ends.
        WhenOpen<TCopyPropertiesForm>([&](TCopyPropertiesForm *) { ++shown; });
        auto alone = OpenEditor(upload, true);
        QCOMPARE(shown, 0); // no other FTP action: no dialog
        alone.reset();

        auto *files = static_cast<TFTPFilesAction *>(AddAction(script, "TFTPFilesAction", "Files1"));
        files->Host = "ftp.example.org";
        files->Port = 2121;
        files->Username = "ann";
        files->Password = "secret";
        files->Passive = true;
        files->UseTLS = TFTPAction::utUseExplicitTLS;
        files->DataPortProtection = TFTPAction::ftpdpsPrivate;
        files->Directory = "in";
        // An action of another kind stands between the FTP actions to show that the list leaves it
        // out.
        AddAction(script, "TLogAction", "Log1");
        auto *second = static_cast<TFTPUploadAction *>(AddAction(script, "TFTPUploadAction", "Put2"));
        QStringList listed;
        QString prompt;
        WhenOpen<TCopyPropertiesForm>([&](TCopyPropertiesForm *form) {
            listed = Texts(form->ListBox1);
            prompt = form->Label1->text();
            // The row is found by name, so the choice doesn't depend on the order of the list.
            form->ListBox1->setCurrentRow(listed.indexOf("Files1"));
            form->OkClick();
        });
        auto frame = OpenEditor(second, true);
        // Script order, without the log action and without Put2, the action being edited.
        QCOMPARE(listed, QStringList({"Put1", "Files1"}));
        QCOMPARE(prompt, EditorTexts::CopyFtpPrompt);
        // Nothing has been saved yet, so these values were copied into the action itself. The
        // connection page then shows them, for example port 2121 as text.
        QCOMPARE(second->Host, QString("ftp.example.org"));
        QCOMPARE(second->Port, 2121);
        QCOMPARE(second->Username, QString("ann"));
        QCOMPARE(second->Password, QString("secret"));
        QVERIFY(second->Passive);
        QCOMPARE(second->UseTLS, TFTPAction::utUseExplicitTLS);
        QCOMPARE(second->DataPortProtection, TFTPAction::ftpdpsPrivate);
        auto *editor = qobject_cast<TEditorFormFtpUpload *>(frame.get());
        QCOMPARE(editor->Connection->ePort->text(), QString("2121"));
        QCOMPARE(editor->Connection->eTls->currentText(), QString("Explicit"));
        QCOMPARE(editor->Connection->ePassword->echoMode(), QLineEdit::Password);
    }

private:
    std::shared_ptr<RecordingNotifier> notifier;
    std::unique_ptr<ScopedNotifier> scoped;
};

// Widgets need a QApplication, which this macro creates. The moc include below is required because
// the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestFtpEditors)
#include "test_FtpEditors.moc"
