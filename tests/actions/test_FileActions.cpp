/*
 * Runs the file and folder actions in small scripts over a real temporary folder and compares the
 * script's status, its logged lines and the resulting files with what is expected. A typical test
 * fills the folder, then walks a table of cases, building a new script for each one so that no
 * status or log line carries over. The folder itself is shared by the cases of a test, so some
 * tables depend on their order. Stored names on drive C reach the folder only after the mapping
 * has been installed, which must come before the script runs. The last test needs no folder and
 * compares the palette entries of the same actions.
 */
#include "ActionTestSupport.h"

#include "actions/ActionPalette.h"
#include "actions/ActionTexts.h"
#include "actions/TBreakAction.h"
#include "actions/TCopyFileAction.h"
#include "actions/TCreateFolderAction.h"
#include "actions/TDeleteFileAction.h"
#include "actions/TElseAction.h"
#include "actions/TExitAction.h"
#include "actions/TExtractFilePartAction.h"
#include "actions/TFileExistsAction.h"
#include "actions/TFilesAction.h"
#include "actions/TFolderExistsAction.h"
#include "core/script/SharedSettings.h"
#include "core/script/TCheckErrorsObject.h"
#include "core/support/CoreTexts.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "platform/streaming/ClassRegistry.h"
#include "tests/support/SharedSettingsGuard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMetaProperty>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace {

// The actions over a temporary folder that the test fills.
class FileActions : public ActionRunTest
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // Writes a file, its folders created; a valid time becomes its
    // modification time.
    void write(const QString &name, const QByteArray &bytes = "x", const QDateTime &time = {}) const
    {
        // A failed assertion here ends this helper only, not the test that called it. The test
        // then goes on with the file missing or incomplete, so the first failure reported is the
        // one to read.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path(name)).path()));
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        // Written out first, or closing would stamp the time anew.
        file.flush();
        if (time.isValid()) {
            ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
        }
    }

    // The marker text keeps a file that cannot be opened apart from an empty one, which gives an
    // empty array.
    QByteArray read(const QString &name) const
    {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // Maps drive C to the temporary folder through the [Drives] section of a
    // "Shared.ini", as the programs read it at start.
    void mapDriveC()
    {
        // The ini file lies in the root of the temporary folder, so masks over folders such as
        // "tree" or "In" do not find it. With the mapping in place, "C:\tree\sub" means the folder
        // "tree/sub" below the root.
        QFile ini(path("Shared.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[Drives]\nC=" + dir.path().toUtf8() + "\n");
        // Closed before it is read, so that the buffered text is on disk by then.
        ini.close();
        SharedSettings::Read(ini.fileName()).Install();
    }

    // Members are destroyed in reverse order, so the guard goes first and the folder is removed
    // after it. No test calls the guard; it works through its lifetime alone.
    QTemporaryDir dir;
    SharedSettingsGuard settings;
};

// A files iterator with one child that logs the current file, relative to
// the test's folder.
struct FilesLoop
{
    // The child is added under the iterator, so it runs once for each file. A test fixture can be
    // passed as the script too, as the test of the offered values does.
    FilesLoop(ActionScript &run, const QString &folder)
        : files(run.Add<TFilesAction>(run.script, "Files"))
        , seen(run.Add<TRunTestValue>(*files, "Seen"))
        , prefix(folder + u'/')
    {
        // The reference uses the object name given to the iterator above, so both names must
        // change together. It is resolved anew on each pass.
        seen->Template = "%Files.FileName%";
    }

    // The files the passes saw, in order.
    QStringList Passes(const ActionScript &run) const
    {
        // Picks the child's lines out of the whole trace and cuts the six characters of "Seen: ".
        // With the prefix "/tmp/t/", the line "Seen: /tmp/t/tree/b.csv" gives "tree/b.csv". A name
        // without the prefix stays as it was logged, which shows whether the iterator gave a
        // relative name.
        QStringList passes;
        for (const QString &line : run.Trace()) {
            if (line.startsWith("Seen: "))
                passes.append(line.mid(6).remove(prefix));
        }
        return passes;
    }

    // Declared before the child because members are initialised in this order and the child needs
    // the iterator as its parent.
    TFilesAction *files;
    TRunTestValue *seen;
    QString prefix;
};

// Checks the whole script without running it and returns the error texts in the order they were
// reported.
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

// Each case gives a source, the sub-folder switch and the exact order of the passes. No sort is
// set, so the expected order is that of the iterator's defaults: letter case ignored, and the
// files of a folder before those of its sub-folders.
TEST_F(FileActions, IteratorVisitsTheFilesItsSourceNames)
{
    write("tree/b.csv");
    write("tree/A.csv");
    write("tree/c.txt");
    write("tree/sub/a2.csv");
    write("tree/sub/deep/Z.CSV");
    // Two kinds of link: the one to a file counts as a file of its own, while following the one to
    // a folder would list "a2.csv" and "Z.CSV" twice.
    ASSERT_TRUE(QFile::link(path("tree/sub"), path("tree/link")));
    ASSERT_TRUE(QFile::link(path("tree/b.csv"), path("tree/linked.csv")));
    // A file whose name reads as a mask, beside one that the mask would find.
    write("odd/m*.csv");
    // Read as a mask, "m*.csv" would find this file as well. The case expects a single pass, so a
    // source that names an existing file is taken literally.
    write("odd/more.csv");
    mapDriveC();
    struct Case
    {
        const char *name;
        QString source;
        bool subFolders;
        QStringList passes;
    };
    // In the case "?.CSV" the question mark stands for exactly one character: "A.csv", "b.csv" and
    // the deep "Z.CSV" fit, while "a2.csv" and "linked.csv" are too long.
    const Case cases[] = {
        {"one file, with no search", path("tree/b.csv"), true, {"tree/b.csv"}},
        {"one file named like a mask", path("odd/m*.csv"), false, {"odd/m*.csv"}},
        {"a mask", path("tree/*.csv"), false, {"tree/A.csv", "tree/b.csv", "tree/linked.csv"}},
        // The link to a folder is not followed: its files come once.
        {"a mask with sub-folders",
         path("tree/*.csv"),
         true,
         {"tree/A.csv", "tree/b.csv", "tree/linked.csv", "tree/sub/a2.csv", "tree/sub/deep/Z.CSV"}},
        {"any one character, letter case ignored",
         path("tree/?.CSV"),
         true,
         {"tree/A.csv", "tree/b.csv", "tree/sub/deep/Z.CSV"}},
        {"every name", path("tree/*.*"), false, {"tree/A.csv", "tree/b.csv", "tree/c.txt", "tree/linked.csv"}},
        {"a stored name on a mapped drive",
         "C:\\tree\\sub\\*.csv",
         true,
         {"tree/sub/a2.csv", "tree/sub/deep/Z.CSV"}},
        {"a folder and no mask", path("tree/"), false, {"tree/A.csv", "tree/b.csv", "tree/c.txt", "tree/linked.csv"}},
        {"a folder that does not exist", path("none/*.csv"), true, {}},
        {"nothing matches", path("tree/*.xml"), true, {}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ActionScript run;
        FilesLoop loop(run, dir.path());
        loop.files->Source = test.source;
        loop.files->IncludeSubFolders = test.subFolders;
        run.RunScript();
        // Success is expected in every case: a missing folder or a mask that finds nothing is no
        // error, just a loop without passes.
        EXPECT_EQ(run.script.Status(), esSuccess);
        EXPECT_EQ(loop.Passes(run), test.passes);
        const QStringList executed = run.log.Texts(mtActionExecuted);
        // Ends the test here if nothing was logged, since taking the first element of an empty
        // list is not allowed.
        ASSERT_FALSE(executed.isEmpty());
        // The count is logged before the first pass, even when it is 0. The line after it names
        // the file of the first pass.
        EXPECT_EQ(executed.first(), "Files: " + ActionTexts::FilesFound.arg(test.passes.size()));
        if (!test.passes.isEmpty()) {
            EXPECT_EQ(executed.at(1), "Files: " + ActionTexts::FilesExecutedFor.arg(path(test.passes.first())));
        }
    }
}

TEST_F(FileActions, IteratorReadsAMaskWithoutFolderInTheCurrentFolder)
{
    write("here/a.txt");
    write("here/sub/b.txt");
    // The current folder belongs to the whole process, so it is kept here to be put back for the
    // tests that follow.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(path("here")));
    ActionScript run;
    FilesLoop loop(run, dir.path());
    loop.files->Source = "*.txt";
    loop.files->IncludeSubFolders = true;
    run.RunScript();
    // Put back before the expectation, so that a wrong result cannot leave the process in a folder
    // that is about to be removed.
    QDir::setCurrent(previous);
    // The names come without any folder in front, as the mask had none. A full path would be cut
    // to "here/a.txt" and fail.
    EXPECT_EQ(loop.Passes(run), (QStringList{"a.txt", "sub/b.txt"}));
}

// The sizes are A 1, b 3, c 3, D 2 and e 1, and the times are A day 2, b and c day 1, D and e day
// 3. Each key thus has ties, which show whether the sort is stable.
TEST_F(FileActions, IteratorSortsByNameTimeOrSizeAndTiesKeepTheSearchOrder)
{
    const QDateTime day1(QDate(2020, 1, 1), QTime(8, 0));
    const QDateTime day2 = day1.addDays(1);
    const QDateTime day3 = day1.addDays(2);
    write("s/A.txt", "1", day2);
    write("s/b.txt", "333", day1);
    write("s/c.txt", "333", day1);
    write("s/D.txt", "22", day3);
    write("s/e.txt", "1", day3);
    using F = TFilesAction;
    struct Case
    {
        F::TFilesSort sort;
        bool descending;
        QStringList order;
    };
    // Descending is not ascending reversed. By size ascending the order is A, e, D, b, c; reversed
    // it would start with c, b, but the expected order starts with b, c because equal files keep
    // their search order. A sort that reverses the finished list would break this.
    const Case cases[] = {
        {F::fsName, false, {"A", "b", "c", "D", "e"}},
        // Descending names compare character codes: small letters first.
        {F::fsName, true, {"e", "c", "b", "D", "A"}},
        {F::fsSize, false, {"A", "e", "D", "b", "c"}},
        {F::fsSize, true, {"b", "c", "D", "A", "e"}},
        {F::fsTIme, false, {"b", "c", "A", "D", "e"}},
        {F::fsTIme, true, {"D", "e", "A", "b", "c"}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(QString("sort %1 descending %2").arg(test.sort).arg(test.descending).toStdString());
        ActionScript run;
        // The prefix is the sub-folder here, so the passes come out as bare file names.
        FilesLoop loop(run, path("s"));
        loop.files->Source = path("s/*.txt");
        loop.files->Sort = test.sort;
        loop.files->Descending = test.descending;
        run.RunScript();
        QStringList expected;
        for (const QString &name : test.order)
            expected.append(name + ".txt");
        EXPECT_EQ(loop.Passes(run), expected);
    }
}

TEST_F(FileActions, IteratorNamesAscendingIgnoreLetterCaseAcrossFolders)
{
    // The order of the whole paths, not of the search: "Sub/" sorts between
    // "a" and "z".
    QList<FoundFile> files{{"/d/z.txt", {}}, {"/d/a.txt", {}}, {"/d/Sub/m.txt", {}}, {"/d/B.txt", {}}};
    // Sorts the list in place, without a script or real files. By character codes the result would
    // be B, Sub, a, z, so the expected order proves that letter case is ignored.
    TFilesAction::SortFiles(files, TFilesAction::fsName, false);
    QStringList names;
    for (const FoundFile &file : files)
        names.append(file.Name);
    EXPECT_EQ(names, (QStringList{"/d/a.txt", "/d/B.txt", "/d/Sub/m.txt", "/d/z.txt"}));
}

// Every case begins with the same three lines, as the first pass always starts; they differ in
// what follows it. The count stays 3 although only one file is visited, because it is logged
// before the loop.
TEST_F(FileActions, BreakExitAndCancelEndTheIteratorBetweenPasses)
{
    write("loop/a.txt");
    write("loop/b.txt");
    write("loop/c.txt");
    const QString found = "Files: " + ActionTexts::FilesFound.arg(3);
    const QString passA = "Files: " + ActionTexts::FilesExecutedFor.arg(path("loop/a.txt"));
    const QString seenA = "Seen: " + path("loop/a.txt");
    struct Case
    {
        const char *name;
        std::function<void(ActionScript &, TFilesAction &)> children;
        TExecuteStatus status;
        QStringList trace;
    };
    // Break leaves just the loop, so "Next" still runs. Exit stops "Next" too but counts as
    // success, while cancel ends the run with an exception status.
    const Case cases[] = {
        {"break ends the loop after the child that breaks",
         [](ActionScript &run, TFilesAction &files) {
             run.Add<TBreakAction>(files, "Brk");
             run.Log(files, "AfterBreak");
         },
         esSuccess,
         {found, passA, seenA, "Brk: break Files", "Next: ran"}},
        {"exit ends the loop and the script",
         [](ActionScript &run, TFilesAction &files) {
             run.Add<TExitAction>(files, "Ex");
             run.Log(files, "AfterExit");
         },
         esSuccess,
         {found, passA, seenA, "Ex: exit script"}},
        {"cancel aborts the run before the next pass",
         [](ActionScript &run, TFilesAction &) {
             // The log keeps listening; the first pass asks for the cancel.
             run.script.OnMessage = [&run, logged = run.script.OnMessage](QObject *sender, TMessageType type,
                                                                          const QString &text, quint32 time,
                                                                          quint32 profile) {
                 // Logged first, so that the line that triggers the cancel is in the trace as
                 // well.
                 logged(sender, type, text, time, profile);
                 if (text.contains("Seen: "))
                     run.script.SetCancel(true);
             };
         },
         esException,
         {found, passA, seenA, "Files: " + CoreTexts::OperationAborted}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ActionScript run;
        FilesLoop loop(run, dir.path());
        loop.files->Source = path("loop/*.txt");
        // Children run in the order they are added. "Seen" was added by the loop's constructor, so
        // it has logged the file before the break or exit takes effect.
        test.children(run, *loop.files);
        run.Log(run.script, "Next");
        run.RunScript();
        EXPECT_EQ(run.script.Status(), test.status);
        EXPECT_EQ(run.Trace(), test.trace);
    }
}

// Drive, path, name and extension come from the text alone, so the file need not exist and the
// separators stay as written. Size and time need the real file, which is found through the drive
// mapping.
TEST_F(FileActions, ExtractCutsTheNameAsWrittenAndReadsSizeAndTimeOfTheMappedFile)
{
    const QDateTime stamp(QDate(2023, 5, 17), QTime(14, 30, 5));
    write("In/a.csv", "12345", stamp);
    mapDriveC();
    using E = TExtractFilePartAction;
    struct Case
    {
        QString name;
        E::TExtractType type;
        Variant value;
    };
    // The path ends after the last slash, backslash or drive colon, whichever comes last:
    // "sub\dir/file.txt" gives "sub\dir/" and "C:a.txt" gives "C:". The extension starts after the
    // last dot, so "archive.tar.gz" splits into "archive.tar" and "gz". A missing part is an empty
    // text; a missing file has size 0 and time 0.
    const Case cases[] = {
        {"C:\\In\\a.csv", E::etDrive, "C:"},
        {"C:\\In\\a.csv", E::etPath, "C:\\In\\"},
        {"C:\\In\\a.csv", E::etFilenameExt, "a.csv"},
        {"C:\\In\\a.csv", E::etFileName, "a"},
        {"C:\\In\\a.csv", E::etExt, "csv"},
        {"C:\\In\\a.csv", E::etSize, Variant(5LL)},
        {"C:\\In\\a.csv", E::etTime, Variant::fromDateTime(DateTimeCodec::fromQDateTime(stamp))},
        {"C:\\In\\missing.csv", E::etSize, Variant(0LL)},
        {"C:\\In\\missing.csv", E::etTime, Variant::fromDateTime(0)},
        {"C:\\In", E::etSize, Variant(0LL)}, // a folder is no file
        {"report", E::etExt, ""},
        {"report", E::etFileName, "report"},
        {"report", E::etDrive, ""},
        {"report", E::etPath, ""},
        {"/srv/data/archive.tar.gz", E::etFileName, "archive.tar"},
        {"/srv/data/archive.tar.gz", E::etExt, "gz"},
        {"/srv/data/archive.tar.gz", E::etPath, "/srv/data/"},
        {"/srv/data/archive.tar.gz", E::etDrive, ""},
        {"sub\\dir/file.txt", E::etPath, "sub\\dir/"},
        {"C:a.txt", E::etPath, "C:"},
        {"C:a.txt", E::etFilenameExt, "a.txt"},
        {"d:\\x\\", E::etDrive, "d:"},
        {"d:\\x\\", E::etFilenameExt, ""},
    };
    // One script serves all cases and is run again for each, with just the name and the part
    // changed.
    ActionScript run;
    auto *extract = run.Add<TExtractFilePartAction>(run.script, "Part");
    for (const Case &test : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(test.name).arg(test.type).toStdString());
        extract->FileName = test.name;
        extract->Extract = test.type;
        // The log grows from run to run, so the number of earlier lines is kept to compare this
        // run's lines alone.
        const qsizetype before = run.log.Texts(mtActionExecuted).size();
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esSuccess);
        const Variant value = extract->GetValue("value", false);
        EXPECT_TRUE(value == test.value) << value.toText().toStdString();
        EXPECT_EQ(run.log.Texts(mtActionExecuted).mid(before),
                  QStringList{"Part: " + ActionTexts::ExtractPartFrom.arg(test.value.toText(), test.name)});
    }
}

// The children run when existence and the negation differ. If they do not run, an empty message
// means a quiet skip and a filled one makes the script fail.
TEST_F(FileActions, ExistenceTestsRunSkipOrFailAndAnElseReadsTheOutcome)
{
    write("present.txt");
    ASSERT_TRUE(QDir().mkpath(path("present")));
    ASSERT_TRUE(QFile::link(path("present.txt"), path("link.txt")));
    // A link can be made to a target that does not exist. Since links are followed, this one
    // counts as not existing.
    ASSERT_TRUE(QFile::link(path("gone.txt"), path("broken.txt")));
    enum Outcome { Runs, Skips, Fails };
    struct Case
    {
        bool folder;
        QString name;
        bool exists, logicalNot;
        QString notFoundMessage;
        Outcome outcome;
    };
    // The reference is replaced by the text of the action "V" when the message is used, so the
    // failing cases log "no orders today". When the condition holds, the message has no effect.
    const QString message = "no %V.Text% today";
    const Case cases[] = {
        {false, "present.txt", true, false, "", Runs},
        {false, "present.txt", true, false, message, Runs},
        {false, "present.txt", true, true, "", Skips},
        {false, "present.txt", true, true, message, Fails},
        {false, "absent.txt", false, false, "", Skips},
        {false, "absent.txt", false, false, message, Fails},
        {false, "absent.txt", false, true, "", Runs},
        {false, "absent.txt", false, true, message, Runs},
        {true, "present", true, false, "", Runs},
        {true, "present", true, false, message, Runs},
        {true, "present", true, true, "", Skips},
        {true, "present", true, true, message, Fails},
        {true, "absent", false, false, "", Skips},
        {true, "absent", false, false, message, Fails},
        {true, "absent", false, true, "", Runs},
        {true, "absent", false, true, message, Runs},
        // The other kind of entry does not count; links are followed.
        {false, "present", false, false, "", Skips},
        {true, "present.txt", false, false, "", Skips},
        {false, "link.txt", true, false, "", Runs},
        {false, "broken.txt", false, false, "", Skips},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(QString("%1 %2 not=%3 message=%4")
                         .arg(test.folder ? "folder" : "file", test.name)
                         .arg(test.logicalNot)
                         .arg(test.notFoundMessage)
                         .toStdString());
        ActionScript run;
        auto *value = run.Add<TRunTestValue>(run.script, "V");
        value->Text = "orders";
        // The two classes name their path property differently, so each is filled through its own
        // type. The shared base is enough for adding children and reading the condition.
        TExistenceTestAction *testAction = nullptr;
        if (test.folder) {
            auto *folder = run.Add<TFolderExistsAction>(run.script, "T");
            folder->Folder = path(test.name);
            folder->NotFoundMessage = test.notFoundMessage;
            folder->LogicalNot = test.logicalNot;
            testAction = folder;
        } else {
            auto *file = run.Add<TFileExistsAction>(run.script, "T");
            file->FileName = path(test.name);
            file->NotFoundMessage = test.notFoundMessage;
            file->LogicalNot = test.logicalNot;
            testAction = file;
        }
        run.Log(*testAction, "Inside");
        // The else follows the tested action directly at the same level, and its log line names
        // "T" as the action whose outcome it read.
        run.Log(*run.Add<TElseAction>(run.script, "E"), "Otherwise");
        run.Log(run.script, "Next");
        run.RunScript();

        const QString kind = test.folder ? "folder" : "file";
        // This line tells what was found on disk, so the negation does not change it.
        const QString state
            = QString("T: %1 %2 %3").arg(kind, path(test.name), test.exists ? "exists" : "does not exist");
        switch (test.outcome) {
        case Runs:
            EXPECT_EQ(run.script.Status(), esSuccess);
            EXPECT_EQ(run.Trace(), (QStringList{state, "Inside: ran", "Next: ran"}));
            EXPECT_TRUE(testAction->Condition());
            break;
        case Skips:
            EXPECT_EQ(run.script.Status(), esSuccess);
            EXPECT_EQ(run.Trace(), (QStringList{state, "E: else for T", "Otherwise: ran", "Next: ran"}));
            EXPECT_FALSE(testAction->Condition());
            break;
        // The failure ends the run: neither the else branch nor "Next" leaves a line, unlike in a
        // skip.
        case Fails:
            EXPECT_EQ(run.script.Status(), esException);
            EXPECT_EQ(run.Trace(), (QStringList{state, "T: no orders today"}));
            EXPECT_FALSE(testAction->Condition());
            break;
        }
    }
}

// Overwrite is left at its default, which must therefore be off. The refusal is logged as an error
// but does not change the script's status.
TEST_F(FileActions, CopyOntoAnExistingFileWithoutOverwriteLogsAnErrorAndTheScriptGoesOn)
{
    write("new.txt", "new content");
    write("old.txt", "old content\r\n\x01");
    auto *copy = Add<TCopyFileAction>(script, "Cp");
    copy->Source = path("new.txt");
    copy->Destination = path("old.txt");
    Log(script, "Next");
    RunScript();
    const QString error = "Cp: " + ActionTexts::NotCopiedTo.arg(path("new.txt"), path("old.txt"));
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(Trace(), (QStringList{error, "Next: ran"}));
    EXPECT_EQ(log.Texts(mtActionError), QStringList{error});
    // The line break and the control character would show a change made by a text-mode rewrite as
    // well as a replaced file.
    EXPECT_EQ(read("old.txt"), QByteArray("old content\r\n\x01"));
}

TEST_F(FileActions, CopyWritesOrReplacesTheDestinationWhole)
{
    write("In/a.csv", "a;b;c\n");
    write("Out/a.csv", "older");
    mapDriveC();
    struct Case
    {
        const char *name;
        QString source, destination;
        bool overwrite;
        bool copied;
        QByteArray result; // the destination afterwards
    };
    // The cases share one folder. The second replaces the text "older", and the two failing ones
    // set overwrite, so their failure comes from the missing source or folder and not from an
    // existing file.
    const Case cases[] = {
        {"to a new name", "C:\\In\\a.csv", "C:\\Out\\b.csv", false, true, "a;b;c\n"},
        {"over a file with overwrite", "C:\\In\\a.csv", "C:\\Out\\a.csv", true, true, "a;b;c\n"},
        {"from a missing file", "C:\\In\\none.csv", "C:\\Out\\c.csv", true, false, "<missing>"},
        {"into a missing folder", "C:\\In\\a.csv", "C:\\Nowhere\\a.csv", true, false, "<missing>"},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ActionScript run;
        auto *copy = run.Add<TCopyFileAction>(run.script, "Cp");
        copy->Source = test.source;
        copy->Destination = test.destination;
        copy->Overwrite = test.overwrite;
        run.Log(run.script, "Next");
        run.RunScript();
        // The action logs the mapped paths and not the stored names, so the expected line needs
        // the same conversion. The mapped destination is also what is opened below.
        const QString source = StoredPath(test.source);
        const QString destination = StoredPath(test.destination);
        const QString line = test.copied ? ActionTexts::CopiedFromTo.arg(source, destination)
                                         : ActionTexts::NotCopiedTo.arg(source, destination);
        EXPECT_EQ(run.script.Status(), esSuccess);
        EXPECT_EQ(run.Trace(), (QStringList{"Cp: " + line, "Next: ran"}));
        EXPECT_EQ(run.log.Texts(mtActionError).size(), test.copied ? 0 : 1);
        QFile result(destination);
        EXPECT_EQ(result.open(QIODevice::ReadOnly) ? result.readAll() : QByteArray("<missing>"), test.result);
    }
    // No temporary file stays behind.
    EXPECT_EQ(QDir(path("Out")).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{"a.csv", "b.csv"}));
}

// An existing folder counts as created and is logged the same way. Unlike a failed copy, a failure
// here ends the script, so "Next" does not run.
TEST_F(FileActions, CreateFolderMakesTheWholePathOrFails)
{
    write("file.txt");
    ASSERT_TRUE(QDir().mkpath(path("existing")));
    struct Case
    {
        const char *name;
        QString folder;
        bool created;
    };
    const Case cases[] = {
        {"nested folders", path("a/b/c"), true},
        {"an existing folder", path("existing"), true},
        {"a folder below a file", path("file.txt/sub"), false},
        {"a folder where a file is", path("file.txt"), false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ActionScript run;
        run.Add<TCreateFolderAction>(run.script, "Mk")->Folder = test.folder;
        run.Log(run.script, "Next");
        run.RunScript();
        if (test.created) {
            EXPECT_EQ(run.script.Status(), esSuccess);
            EXPECT_EQ(run.Trace(), (QStringList{"Mk: " + ActionTexts::FolderCreated.arg(test.folder), "Next: ran"}));
            EXPECT_TRUE(QFileInfo(test.folder).isDir());
        } else {
            EXPECT_EQ(run.script.Status(), esException);
            EXPECT_EQ(run.Trace(), QStringList{"Mk: " + ActionTexts::CannotCreateFolder.arg(test.folder)});
        }
    }
    // The two failing cases must leave the file in the way untouched, not replace it with a
    // folder.
    EXPECT_TRUE(QFileInfo(path("file.txt")).isFile());
}

TEST_F(FileActions, DeleteReportsOnlyWhatItDeleted)
{
    write("doomed.txt");
    ASSERT_TRUE(QDir().mkpath(path("folder")));
    struct Case
    {
        const char *name;
        QString file;
        bool deleted;
    };
    // The order matters: the second case names the same file as the first and is missing only
    // because the first has deleted it.
    const Case cases[] = {
        {"a file", path("doomed.txt"), true},
        {"a missing file", path("doomed.txt"), false},
        {"a folder", path("folder"), false},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        ActionScript run;
        run.Add<TDeleteFileAction>(run.script, "Del")->FileName = test.file;
        run.Log(run.script, "Next");
        run.RunScript();
        EXPECT_EQ(run.script.Status(), esSuccess);
        // When nothing was deleted the action leaves no line at all and the script still succeeds.
        const QStringList expected = test.deleted
                                         ? QStringList{"Del: " + ActionTexts::DeletedFile.arg(test.file), "Next: ran"}
                                         : QStringList{"Next: ran"};
        EXPECT_EQ(run.Trace(), expected);
    }
    EXPECT_FALSE(QFileInfo::exists(path("doomed.txt")));
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

// Each action is checked twice without being run: first with its settings empty, then with every
// text setting filled by a reference that cannot be resolved.
TEST_F(FileActions, EachActionAsksForItsSettingsAndChecksItsTemplates)
{
    struct Case
    {
        const char *className;
        QStringList lines;
    };
    const Case cases[] = {
        {"TFilesAction", {ActionTexts::DefineSource}},
        {"TExtractFilePartAction", {ActionTexts::DefineFilename}},
        {"TFileExistsAction", {ActionTexts::DefineFilename}},
        {"TFolderExistsAction", {ActionTexts::DefineFolder}},
        {"TCreateFolderAction", {ActionTexts::DefineFolder}},
        {"TCopyFileAction", {ActionTexts::DefineSource, ActionTexts::DefineDestination}},
        {"TDeleteFileAction", {ActionTexts::DefineFilename}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.className);
        ActionScript run;
        // Gives null if the registry returns no object or one that is not a script action, so the
        // assertion below covers both.
        auto *action = qobject_cast<TJuxScriptAction *>(ClassRegistry::create(test.className));
        ASSERT_NE(action, nullptr);
        // The script becomes the parent and deletes the action with itself, so the test has
        // nothing to free. The name set next is what the error lines show in brackets.
        action->setParent(&run.script);
        action->setObjectName("A");
        run.script.Add(action);
        QStringList expected;
        for (const QString &line : test.lines)
            expected.append("[A]: " + line);
        // The whole list is compared, so an extra message fails too. The copy action must ask for
        // its source before its destination.
        EXPECT_EQ(errorLines(run.script), expected);

        // Filled with references to an action that is not there, each
        // checked template answers.
        const QMetaObject *meta = action->metaObject();
        // Inherited properties have the lowest indexes, so starting at the base class's count
        // leaves its properties alone, the object name among them. Otherwise the name would be
        // overwritten and the "[A]: " prefix lost.
        for (int i = TJuxScriptAction::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
            // Switches and enumerations are skipped, as they cannot hold a template.
            if (meta->property(i).metaType().id() == QMetaType::QString)
                meta->property(i).write(action, QString("%Nobody.Value%"));
        }
        const QStringList errors = errorLines(run.script);
        ASSERT_FALSE(errors.isEmpty());
        // The number of checked templates differs between the classes, so just the first error is
        // examined.
        EXPECT_TRUE(errors.first().startsWith("[A]: ")) << errors.first().toStdString();
        EXPECT_TRUE(errors.first().contains("Nobody")) << errors.first().toStdString();
    }
}

TEST_F(FileActions, IteratorAndExtractOfferTheirValues)
{
    write("v/only.txt");
    FilesLoop loop(*this, dir.path());
    loop.files->Source = path("v/only.txt");
    auto *extract = Add<TExtractFilePartAction>(script, "Part");
    // The extract action comes after the iterator, not inside it, so this works only if the
    // iterator still offers its last file when the loop has ended.
    extract->FileName = "%Files.FileName%";
    extract->Extract = TExtractFilePartAction::etFileName;
    RunScript();
    // Value names ignore letter case, as "FILENAME" finds what the list below calls "FileName".
    EXPECT_EQ(loop.files->GetValue("FILENAME", false).toText(), path("v/only.txt"));
    EXPECT_EQ(extract->GetValue("Value", false).toText(), "only");
    // The part is chosen by the setting, not by the value's name, so "Size" is unknown here and
    // raises an exception.
    EXPECT_THROW(extract->GetValue("Size", false), Exception);
    QStringList variables;
    // Both calls append to the same list, so the second must not clear what the first has added.
    loop.files->GetVariables(variables);
    extract->GetVariables(variables);
    EXPECT_EQ(variables, (QStringList{"Files.FileName", "Part.Value"}));
    EXPECT_TRUE(loop.files->HasVariables());
    EXPECT_TRUE(extract->HasVariables());
}

TEST(FileActionPalette, EveryClassHasItsTextsAndImageInTheFilesGroup)
{
    // Must come before the lookups, which rely on the registered classes. This test has no fixture
    // that could do it.
    RegisterActionClasses();
    struct Case
    {
        const char *className;
        QString caption, help;
        int image;
    };
    const Case cases[] = {
        {"TFilesAction", "Files iterator",
         "For every file in source folder that fits mask execute child actions", 34},
        {"TExtractFilePartAction", "Extract file part",
         "Extract drive, path, filename, or extension for given file name", 40},
        {"TFileExistsAction", "File exists", "Check if file exists", 153},
        {"TFolderExistsAction", "Folder exists", "Check if folder exists", 53},
        {"TCreateFolderAction", "Create folder", "Create folder", 75},
        {"TCopyFileAction", "Copy file", "Copy a selected file to the selected destination", 9},
        {"TDeleteFileAction", "Delete file", "Delete selected file", 32},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.className);
        // Texts and image numbers are compared exactly, so a change in the palette has to be
        // repeated in the table above.
        const ActionPaletteEntry &entry = ActionPalette::Entry(test.className);
        EXPECT_EQ(entry.Caption, test.caption);
        EXPECT_EQ(entry.Group, "Files");
        EXPECT_EQ(entry.Help, test.help);
        EXPECT_EQ(entry.ImageIndex, test.image);
        EXPECT_TRUE(ActionClassNames().contains(test.className));
    }
}
