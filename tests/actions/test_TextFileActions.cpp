/*
 * Runs the text-file write and read actions inside small scripts, then compares the bytes on disk,
 * the script's status and the log with exact expectations. A test builds its actions with AddWrite
 * or AddRead, calls RunScript and only then looks at the results. The write tests share one output
 * name inside the fixture's temporary folder, so what one action leaves there is the starting
 * point of the next. The legacy code page is a program-wide setting, which the fixture pins for
 * the length of a test and then puts back.
 */
#include "ActionTestSupport.h"

#include "actions/ActionLocks.h"
#include "actions/TBreakAction.h"
#include "actions/TReadFromFileAction.h"
#include "actions/TWriteToFileAction.h"
#include "core/support/CodePage.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <thread>
#include <vector>

namespace {

// The UTF-8 byte order mark. It serves both as expected output and as the start of prepared input.
const QByteArray utf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

QByteArray readBytes(const QString &path)
{
    // A file that cannot be opened gives the same empty result as an empty file, so compare with
    // non-empty bytes when the file has to exist.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // A failed ASSERT leaves only this helper, and the calling test goes on. The QFile closes at
    // the end of the scope, so the bytes are on disk before an action opens the same path.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// The bytes the system's iconv program makes of a UTF-8 text.
QByteArray iconvBytes(const QByteArray &utf8, const char *codePage)
{
    QProcess iconv;
    iconv.start(QStringLiteral("iconv"), {QStringLiteral("-f"), QStringLiteral("UTF-8"), QStringLiteral("-t"),
                                          QString::fromLatin1(codePage)});
    // Without an iconv program the result is empty, and the caller's own check of the expected
    // bytes then stops the test.
    if (!iconv.waitForStarted())
        return {};
    iconv.write(utf8);
    // iconv reads its standard input up to the end. With the channel left open it would keep
    // waiting, and waitForFinished would run into its timeout.
    iconv.closeWriteChannel();
    iconv.waitForFinished();
    return iconv.readAllStandardOutput();
}

// Sets the program-wide legacy code page for the life of the object and restores the earlier one
// on destruction, also when a failed ASSERT leaves the test early.
class LegacyCodePage
{
public:
    explicit LegacyCodePage(const QByteArray &codePage) { CodePage::setLegacy(codePage); }
    ~LegacyCodePage() { CodePage::setLegacy(m_saved); }

private:
    // The initializer runs before the constructor's body, so it still reads the old code page.
    // Moving the read behind setLegacy would save the new one instead.
    QByteArray m_saved = CodePage::legacy();
};

class TextFileActions : public ActionRunTest
{
protected:
    QString Path(const QString &name) const { return m_folder.path() + u'/' + name; }

    // The name is that of the action, not of the file: actions added by repeated calls write to
    // the same out.txt, in the order in which they were added.
    TWriteToFileAction *AddWrite(const QString &name, const QString &text,
                                 TWriteToFileAction::TFileEncoding encoding, bool rewrite = false)
    {
        auto *write = Add<TWriteToFileAction>(script, name);
        write->FileName = Path("out.txt");
        write->Text = text;
        write->Encoding = encoding;
        write->Rewrite = rewrite;
        return write;
    }

    // Creates the input at once, before the script runs. A test can still replace the file or
    // redirect the returned action before RunScript.
    TReadFromFileAction *AddRead(const QByteArray &bytes, bool iterate)
    {
        writeBytes(Path("in.txt"), bytes);
        auto *read = Add<TReadFromFileAction>(script, "Read");
        read->FileName = Path("in.txt");
        read->IterateLines = iterate;
        return read;
    }

    // A child that logs the current line as an info message.
    void AddEcho(TJuxScriptObject &parent)
    {
        // The template names the action "Read", the fixed name that AddRead gives, so the echo has
        // a line to show only beside an action made there.
        Add<TRunTestValue>(parent, "Echo")->Template = "%Read.Line%";
    }

    LegacyCodePage m_codePage{"WINDOWS-1252"};
    QTemporaryDir m_folder;
};

} // namespace

TEST_F(TextFileActions, TwoUtf8AppendsToANewFileGiveOneMarkAndTwoLines)
{
    // U+010D lies outside ASCII and becomes the two bytes C4 8D, which tells UTF-8 output from a
    // single-byte code page.
    AddWrite("First", QStringLiteral("first \u010D"), TWriteToFileAction::feUtf8);
    AddWrite("Second", "second", TWriteToFileAction::feUtf8);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(readBytes(Path("out.txt")), utf8Mark + "first \xC4\x8D\r\nsecond\r\n");
}

TEST_F(TextFileActions, RewriteLeavesTheMarkAndTheNewLineOnly)
{
    // The old content already starts with a mark, so the expected bytes also show that rewriting
    // neither loses nor doubles it.
    writeBytes(Path("out.txt"), utf8Mark + "old one\r\nold two\r\n");
    AddWrite("Write", "new", TWriteToFileAction::feUtf8, true);
    RunScript();
    EXPECT_EQ(readBytes(Path("out.txt")), utf8Mark + "new\r\n");
}

TEST_F(TextFileActions, AnsiWritesTheLegacyCodePageWithoutMark)
{
    const QByteArray expected = iconvBytes("caf\xC3\xA9 \xE2\x82\xAC", "WINDOWS-1252");
    // Pins the outside program's answer as well: in this code page é is the byte E9 and the euro
    // sign is 80. A missing or different iconv is then noticed here and not blamed on the action.
    ASSERT_EQ(expected, "caf\xE9 \x80");
    AddWrite("Latin", QStringLiteral("caf\u00E9 \u20AC"), TWriteToFileAction::feAnsi);
    // A character the code page lacks becomes "?".
    AddWrite("Cyrillic", QStringLiteral("\u0436"), TWriteToFileAction::feAnsi);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(readBytes(Path("out.txt")), expected + "\r\n?\r\n");
    // The second run meets a file that already has content, and both actions append their lines
    // behind it.
    writeBytes(Path("out.txt"), "keep\r\n");
    RunScript();
    EXPECT_EQ(readBytes(Path("out.txt")), "keep\r\n" + expected + "\r\n?\r\n");
}

TEST_F(TextFileActions, TheLogNamesFileAndText)
{
    AddWrite("Write", "a line", TWriteToFileAction::feAnsi);
    RunScript();
    EXPECT_EQ(Trace(), QStringList{"Write: write to " + Path("out.txt") + " + a line"});
}

TEST_F(TextFileActions, AFileThatCannotBeCreatedFailsAndReleasesTheLock)
{
    auto *write = AddWrite("Write", "x", TWriteToFileAction::feUtf8);
    write->FileName = Path("no such folder/out.txt");
    write->Lock = true;
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    const QStringList errors = log.Texts(mtActionError);
    ASSERT_EQ(errors.size(), 1);
    // Only the beginning is compared; the reason that follows the last colon is left open.
    EXPECT_TRUE(errors.first().startsWith("Write: Cannot open file " + Path("no such folder/out.txt") + ": "))
        << errors.first().toStdString();
    // The lock belongs to a shared instance that outlives this test, so a lock kept by the failed
    // action would block later writers. The successful tryLock takes it, hence the unlock.
    ASSERT_TRUE(ActionLocks::instance().WriteFileLock().tryLock());
    ActionLocks::instance().WriteFileLock().unlock();
}

TEST_F(TextFileActions, LockedWritesFromEightThreadsKeepEveryLineWhole)
{
    constexpr int threads = 8;
    constexpr int linesPerThread = 1000;
    const QString payload(200, u'x');
    std::vector<std::thread> runs;
    for (int t = 0; t < threads; ++t) {
        // Each thread builds and runs a script of its own, so the threads meet only at the file
        // and the lock. t is captured by value because the loop changes it; payload may be a
        // reference because the threads are joined before it goes out of scope.
        runs.emplace_back([this, t, &payload] {
            TJuxtornScript run;
            run.SetWaitForExecute(true);
            auto *loop = AddAction<TRunTestLoop>(run, run, "Loop");
            loop->Count = linesPerThread;
            auto *write = AddAction<TWriteToFileAction>(run, *loop, "Write");
            write->FileName = Path("shared.txt");
            write->Text = QStringLiteral("thread %1 ").arg(t) + payload;
            write->Encoding = TWriteToFileAction::feUtf8;
            write->Lock = true;
            run.PrepareForRun();
            run.Run();
        });
    }
    for (std::thread &run : runs)
        run.join();
    const QByteArray bytes = readBytes(Path("shared.txt"));
    ASSERT_TRUE(bytes.startsWith(utf8Mark));
    QList<QByteArray> lines = bytes.mid(utf8Mark.size()).split('\n');
    // The file ends in a line feed, so split yields one empty piece at the end. It is taken off
    // before counting, which leaves 8 * 1000 = 8000 lines.
    ASSERT_EQ(lines.takeLast(), QByteArray());
    ASSERT_EQ(lines.size(), threads * linesPerThread);
    std::vector<int> counts(threads, 0);
    for (const QByteArray &line : lines) {
        ASSERT_TRUE(line.startsWith("thread ") && line.endsWith(payload.toLatin1() + '\r')) << line.constData();
        // "thread " has seven characters, so position 7 holds the number. One digit is enough for
        // threads 0 to 7; ten or more threads would need a wider read.
        const int t = line.mid(7, 1).toInt();
        ASSERT_EQ(line, QStringLiteral("thread %1 ").arg(t).toLatin1() + payload.toLatin1() + '\r');
        ++counts[t];
    }
    EXPECT_EQ(counts, std::vector<int>(threads, linesPerThread));
}

TEST_F(TextFileActions, ReadWithoutIterationGivesAllLinesAndTheFirstLine)
{
    // The input mixes CRLF, a bare LF and an unfinished last line. The whole value comes back with
    // CRLF after each of the three lines, including the last.
    auto *read = AddRead("one\r\ntwo\nthree", false);
    // This child must stay silent: without iteration the trace ends after the file has been read.
    AddEcho(*read);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(Trace(), QStringList{"Read: read file"});
    EXPECT_EQ(read->GetValue("VALUE", false), Variant("one\r\ntwo\r\nthree\r\n"));
    EXPECT_EQ(read->GetValue("line", false), Variant("one"));
}

TEST_F(TextFileActions, IterationRunsTheChildrenOncePerLineAndCounts)
{
    auto *read = AddRead("a\r\nb\r\nc\r\n", true);
    AddEcho(*read);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(Trace(), (QStringList{"Read: read file", "Read: start", "Read: Iteration for line 1", "Echo: a",
                                    "Read: Iteration for line 2", "Echo: b", "Read: Iteration for line 3",
                                    "Echo: c", "Read: executed 3 times"}));
    // After the last pass there is no current line.
    try {
        // Three lines have the indexes 0 to 2. After the last pass the position stands at 3, which
        // is the number in the message.
        read->GetValue("Line", false);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "List index out of bounds (3)");
    }
}

TEST_F(TextFileActions, AnEmptyFileRunsNoPassAndHasNoLine)
{
    auto *read = AddRead("", true);
    AddEcho(*read);
    RunScript();
    EXPECT_EQ(Trace(), (QStringList{"Read: read file", "Read: start", "Read: executed 0 times"}));
    EXPECT_EQ(read->GetValue("Value", false), Variant(QString()));
    // The whole text of an empty file is an empty string, but there is no first line to give, so
    // asking for one throws.
    EXPECT_THROW(read->GetValue("Line", false), Exception);
}

TEST_F(TextFileActions, BreakEndsTheIterationAfterTheRestOfThePass)
{
    auto *read = AddRead("a\nb\nc\n", true);
    AddEcho(*read);
    Add<TBreakAction>(*read, "Brk");
    Log(*read, "AfterBreak");
    Log(script, "AfterRead");
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(Trace(), (QStringList{"Read: read file", "Read: start", "Read: Iteration for line 1", "Echo: a",
                                    "Brk: break Read", "AfterBreak: ran", "Read: executed 1 times",
                                    "AfterRead: ran"}));
}

TEST_F(TextFileActions, ExitEndsTheIterationAndCountsThePassesRun)
{
    auto *read = AddRead("a\nb\nc\n", true);
    AddEcho(*read);
    // Unlike a break, the exit skips the rest of the pass and also the action behind the read. The
    // closing count of passes is still logged, and the status is success.
    Add<TRunTestExit>(*read, "Exit");
    Log(*read, "AfterExit");
    Log(script, "AfterRead");
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(Trace(), (QStringList{"Read: read file", "Read: start", "Read: Iteration for line 1", "Echo: a",
                                    "Read: executed 1 times"}));
}

TEST_F(TextFileActions, CancelAbortsTheRunBeforeTheNextPass)
{
    auto *read = AddRead("a\nb\nc\n", true);
    AddEcho(*read);
    QStringList lines;
    script.OnMessage = [this, &lines](QObject *, TMessageType type, const QString &text, quint32, quint32) {
        lines.append(text.trimmed());
        if (type == mtInfo && text.contains("Echo: a"))
            script.SetCancel(true);
    };
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_TRUE(lines.contains("Read: " + CoreTexts::OperationAborted)) << lines.join(u'|').toStdString();
    EXPECT_FALSE(lines.contains("Read: Iteration for line 2"));
    EXPECT_FALSE(lines.contains("Read: executed 1 times"));
}

TEST_F(TextFileActions, Utf8ReadsUtf8WhateverTheBytesOtherwiseByMarkOrCodePage)
{
    struct ReadCase
    {
        QByteArray bytes;
        bool utf8;
        QString firstLine;
    };
    // A lone E9 is é in the code page but invalid as UTF-8, so it turns into U+FFFD when Utf8 is
    // set. With Utf8 off, a mark outranks the code page. The UTF-16 case needs QByteArrayLiteral
    // to keep its zero bytes, and its literal is split after FE because the "c" would otherwise be
    // read as another hex digit.
    const ReadCase cases[] = {
        {"caf\xE9", false, QStringLiteral("caf\u00E9")},
        {"caf\xE9", true, QStringLiteral("caf\uFFFD")},
        {utf8Mark + "caf\xC3\xA9", true, QStringLiteral("caf\u00E9")},
        {utf8Mark + "caf\xC3\xA9", false, QStringLiteral("caf\u00E9")},
        {QByteArrayLiteral("\xFF\xFE" "c\0a\0f\0\xE9\0"), false, QStringLiteral("caf\u00E9")},
    };
    auto *read = AddRead("", false);
    for (const ReadCase &c : cases) {
        writeBytes(Path("in.txt"), c.bytes);
        read->Utf8 = c.utf8;
        RunScript();
        EXPECT_EQ(read->GetValue("Line", false), Variant(c.firstLine)) << c.bytes.toHex().constData();
    }
}

TEST_F(TextFileActions, AMissingFileFailsTheRead)
{
    auto *read = AddRead("", true);
    // AddRead has already created in.txt, so the path is moved to a name that does not exist.
    read->FileName = Path("missing.txt");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    const QStringList errors = log.Texts(mtActionError);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith("Read: Cannot open file " + Path("missing.txt") + ": "));
}
