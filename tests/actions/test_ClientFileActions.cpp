/*
 * Runs the actions that save a request body as an image, name a file to send back and let the user
 * choose a file. The inputs are set on the script or the action, the script runs once or twice,
 * and status, trace, values and files are checked. Files live in a temporary folder of the
 * fixture, while the file chooser is installed for the whole action class and must be removed
 * after use.
 */
#include "ActionTestSupport.h"

#include "actions/ActionTexts.h"
#include "actions/TOpenDialogAction.h"
#include "actions/TSaveImageAction.h"
#include "actions/TSendFileAction.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

class ClientFileActions : public ActionRunTest
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // The marker text keeps a file that cannot be opened apart from one that is empty.
    static QByteArray read(const QString &file)
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray("<missing>");
    }

    // The loop steps by 31, which shares no factor with 256, so the 3000 bytes run through all
    // byte values, zero and line ends included. A save that treated the body as text or stopped at
    // a zero would change it.
    static QByteArray binaryBody()
    {
        QByteArray body("\x89PNG\r\n\x1a\n", 8);
        for (int i = 0; i < 3000; ++i)
            body.append(char(i * 31 % 256));
        return body;
    }

    // Each test has its own fixture object and so its own folder, which is deleted with it.
    QTemporaryDir dir;
};

// Installs a chooser for one test and removes it after.
class ChooserGuard
{
public:
    // The choosers in these tests capture local variables by reference, so one left installed
    // would point to variables that no longer exist.
    explicit ChooserGuard(TOpenDialogAction::FileChooser chooser)
    {
        TOpenDialogAction::InstallFileChooser(std::move(chooser));
    }
    ~ChooserGuard() { TOpenDialogAction::InstallFileChooser(nullptr); }
};

} // namespace

TEST_F(ClientFileActions, SaveImageWritesTheRequestBodyAndReadsItsHeaders)
{
    script.HttpRequest = ScriptHttpRequest{binaryBody(), {"cmd: img", "FileName: photo.png", "msg:  first try"}};
    auto *save = Add<TSaveImageAction>(script, QStringLiteral("Save"));
    // The action's own name is used in its setting, so the header values must be readable before
    // the path is expanded. It gives "first try-photo.png": the two blanks before the msg value
    // are trimmed.
    save->FileName = dir.path() + QStringLiteral("/%Save.Msg%-%Save.FileName%");
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess) << Trace().join('\n').toStdString();
    EXPECT_EQ(read(path("first try-photo.png")), binaryBody());
    EXPECT_EQ(Trace(), QStringList{"Save: " + ActionTexts::ImageSavedTo.arg(path("first try-photo.png"))});
    // Asking for FileName returns the request header, not the path setting of the same name.
    // Letter case does not count.
    EXPECT_EQ(save->GetValue(QStringLiteral("filename"), false), Variant("photo.png"));
    EXPECT_EQ(save->GetValue(QStringLiteral("MSG"), false), Variant("first try"));
    QStringList variables;
    save->GetVariables(variables);
    EXPECT_EQ(variables, (QStringList{"Save.FileName", "Save.Msg"}));
}

// Without a request the run fails and creates no file, but the header values read as empty instead
// of raising an error.
TEST_F(ClientFileActions, SaveImageWithoutARequestRaisesAndHasEmptyValues)
{
    auto *save = Add<TSaveImageAction>(script, QStringLiteral("Save"));
    save->FileName = path("out.png");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(log.Texts(mtActionError), QStringList{"Save: " + ActionTexts::NoRequestBodyToSave});
    EXPECT_FALSE(QFile::exists(path("out.png")));
    EXPECT_EQ(save->GetValue(QStringLiteral("FileName"), false), Variant(QString()));
    EXPECT_EQ(save->GetValue(QStringLiteral("Msg"), false), Variant(QString()));
}

TEST_F(ClientFileActions, SaveImageIntoAMissingFolderFails)
{
    script.HttpRequest = ScriptHttpRequest{"data", {}};
    auto *save = Add<TSaveImageAction>(script, QStringLiteral("Save"));
    save->FileName = path("no such folder/out.png");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
}

TEST_F(ClientFileActions, NamesWithAParentSegmentAreRefused)
{
    // The second name uses a backslash and the third hides the parent step behind a folder. Both
    // have to be refused just like the plain form.
    const QString names[] = {"../escape.png", "..\\escape.png", "inner/../../escape.png"};
    for (const QString &name : names) {
        ActionScript save;
        save.script.HttpRequest = ScriptHttpRequest{"data", {"filename: " + name}};
        save.Add<TSaveImageAction>(save.script, QStringLiteral("Save"))->FileName
            = dir.path() + QStringLiteral("/inner/%Save.FileName%");
        save.RunScript();
        EXPECT_EQ(save.script.Status(), esException) << name.toStdString();

        QFile::remove(path("escape.png"));
        // Creates an empty file for the names to point at. Sending a file that does not exist ends
        // in success, so the exception expected below stands for a refused name and not for a
        // missing file.
        ASSERT_TRUE(QFile(path("escape.png")).open(QIODevice::WriteOnly));
        ActionScript send;
        send.Add<TSendFileAction>(send.script, QStringLiteral("Send"))->FileName = dir.path() + "/inner/" + name;
        send.RunScript();
        EXPECT_EQ(send.script.Status(), esException) << name.toStdString();
        EXPECT_TRUE(send.script.FileToSend.isEmpty());
    }
    // Empty means the file made in the last turn is still there without content; a vanished one
    // would read as "<missing>".
    EXPECT_EQ(read(path("escape.png")), QByteArray());
}

// A missing file is passed over silently: the script succeeds, nothing is logged and FileToSend
// stays empty.
TEST_F(ClientFileActions, SendFileNamesOnlyAFileThatExists)
{
    ASSERT_TRUE(QFile(path("answer.pdf")).open(QIODevice::WriteOnly));
    {
        auto *send = Add<TSendFileAction>(script, QStringLiteral("Send"));
        send->FileName = path("missing.pdf");
        RunScript();
        EXPECT_EQ(script.Status(), esSuccess);
        EXPECT_TRUE(script.FileToSend.isEmpty());
        EXPECT_TRUE(Trace().isEmpty());
    }
    ActionScript other;
    other.Add<TSendFileAction>(other.script, QStringLiteral("Send"))->FileName = path("answer.pdf");
    other.RunScript();
    EXPECT_EQ(other.script.Status(), esSuccess);
    EXPECT_EQ(other.script.FileToSend, path("answer.pdf"));
}

TEST_F(ClientFileActions, OpenDialogFilterTakesTheDialogsForm)
{
    // Labels and patterns alternate between bars. A pair becomes "label (patterns)", pairs are
    // joined by ";;", and a closing bar adds no empty entry.
    const std::pair<QString, QString> cases[] = {
        {"", ""},
        {"Images|*.png;*.jpg", "Images (*.png;*.jpg)"},
        {"Text files|*.txt|All files|*.*", "Text files (*.txt);;All files (*.*)"},
        {"Text files|*.txt|", "Text files (*.txt)"},
    };
    for (const auto &[filter, expected] : cases)
        EXPECT_EQ(TOpenDialogAction::DialogFilter(filter), expected) << filter.toStdString();
}

TEST_F(ClientFileActions, OpenDialogTakesTheChosenFile)
{
    QStringList asked;
    // One answer per run; the empty one stands for a cancelled dialog. Both lists are declared
    // before the guard, so they outlive the chooser that refers to them.
    QStringList answers{"/data/first.csv", ""};
    ChooserGuard chooser([&](const QString &filter) {
        asked.append(filter);
        return answers.takeFirst();
    });
    auto *open = Add<TOpenDialogAction>(script, QStringLiteral("Open"));
    open->Filter = QStringLiteral("CSV|*.csv");
    RunScript();
    EXPECT_EQ(open->GetValue(QStringLiteral("Value"), false), Variant("/data/first.csv"));
    // The name asked for does not matter: the chosen file is the action's one value.
    EXPECT_EQ(open->GetValue(QStringLiteral("anything"), false), Variant("/data/first.csv"));
    // Cancelled: the last choice stays.
    RunScript();
    EXPECT_EQ(open->GetValue(QStringLiteral("Value"), false), Variant("/data/first.csv"));
    EXPECT_EQ(asked, (QStringList{"CSV (*.csv)", "CSV (*.csv)"}));
}

// Relies on no chooser being installed, which the guard's destructor ensures after the test
// before. The action then does nothing, and its value stays empty.
TEST_F(ClientFileActions, OpenDialogWithoutAChooserIsSkipped)
{
    auto *open = Add<TOpenDialogAction>(script, QStringLiteral("Open"));
    open->Filter = QStringLiteral("CSV|*.csv");
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(open->GetValue(QStringLiteral("Value"), false), Variant(QString()));
    QStringList variables;
    open->GetVariables(variables);
    EXPECT_EQ(variables, QStringList{"Open.Value"});
}
