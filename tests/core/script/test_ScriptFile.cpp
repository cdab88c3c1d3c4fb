/*
 * Checks how a script is written to disk and read back, both as plain text and in the enciphered
 * form that begins with EncJux. The tests fill a script or write raw bytes, pass them through a
 * file in a temporary folder, and compare the bytes, the restored properties and the MD5 that Crc
 * reports. Some call ScriptFileBytes and ScriptFileLines directly, to shape input that saving a
 * script would not produce. The cipher passphrases belong to the whole process, so the test that
 * changes them puts them back before it reads.
 */
#include "core/script/ScriptFile.h"

#include "core/script/ScriptCipher.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/support/FileMD5.h"
#include "core/support/RecordingNotifier.h"
#include "tests/support/ScriptTestActions.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Opened without QIODevice::Text, so CR LF pairs come back as they are and comparisons are byte
// for byte.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// WriteOnly empties an existing file first, and the QFile destructor flushes and closes, so the
// bytes can be read back as soon as this returns.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}

class ScriptFile : public ::testing::Test
{
protected:
    // Loading turns the class names in a file into objects, so the test actions have to be
    // registered before a script that holds them is read.
    void SetUp() override { RegisterScriptTestActions(); }

    // A script with nested containers, a database and settings of each kind.
    void fill(TJuxtornScript &script)
    {
        script.Version = "2.1";
        // The bytes C4 8D are one character in UTF-8. The literal is split after them because the
        // next letter, a, is a hex digit and would be taken into the escape.
        script.Notes = QStringList{"First note", QString::fromUtf8("Ka\xC4\x8D" "a")};
        script.SetLogTimes(true);
        script.HttpTimeout = 5000;
        auto *group = AddAction<TRunTestGroup>(script, script, "Orders");
        auto *log = AddAction<TRunTestLog>(script, *group, "LogStart");
        // Holds a character outside ASCII and the quote that delimits strings in the file, so both
        // kinds of escaping are exercised.
        log->Text = QString::fromUtf8("Caf\xC3\xA9 'open'");
        log->SetComment({"line one", "line two"});
        auto *loop = AddAction<TRunTestLoop>(script, *group, "Repeat");
        loop->Count = 3;
        AddAction<TRunTestFail>(script, *loop, "Fail")->SetIgnoreFailure(true);
        TJuxScriptDatabase *database = script.Databases()->Add();
        database->SetDatabaseName("Sales");
        database->SetConnectionType("TRunTestConnection");
    }

    // Each test has its own fixture and so its own folder, which is deleted with its files when
    // the test ends.
    QTemporaryDir folder;
};

} // namespace

TEST_F(ScriptFile, PlainFileIsAsciiTextThatRoundTripsByteForByte)
{
    const QString path = folder.filePath("orders.juxscript");
    TJuxtornScript script;
    fill(script);
    script.FileName = path;
    // Set by hand, so that the false checked after saving can only come from SaveToFile.
    script.Changed = true;
    script.SaveToFile();
    EXPECT_FALSE(script.Changed);
    const QByteArray first = readAll(path);
    EXPECT_TRUE(first.startsWith("object TJuxtornScript\r\n"));
    EXPECT_TRUE(first.endsWith("end\r\n"));
    EXPECT_FALSE(first.contains("\n\n"));
    // The accented letters that fill puts in must therefore be written as escapes. The cast to
    // uchar matters where char is signed: there a byte of 128 or more is negative and would pass
    // the comparison.
    for (const char c : first)
        ASSERT_TRUE(uchar(c) < 128);
    EXPECT_EQ(script.Crc(), FileMD5(path));

    TJuxtornScript reread;
    reread.FileName = path;
    reread.LoadFromFile();
    EXPECT_EQ(reread.Crc(), script.Crc());
    EXPECT_EQ(reread.Notes, script.Notes);
    // A second save under another name compares whole files, so a property lost or reordered in
    // loading shows up even if no check names it.
    const QString second = folder.filePath("again.juxscript");
    reread.FileName = second;
    reread.SaveToFile();
    EXPECT_EQ(readAll(second), first);
    EXPECT_EQ(reread.Crc(), script.Crc());
}

TEST_F(ScriptFile, EncipheredFileRestoresEveryPropertyWithThePassword)
{
    const QString path = folder.filePath("secret.juxscript");
    TJuxtornScript script;
    fill(script);
    // A password is what makes SaveToFile encipher the file; without one it writes plain text.
    script.FilePassword = "open sesame";
    script.FileName = path;
    script.SaveToFile();
    const QByteArray bytes = readAll(path);
    EXPECT_TRUE(bytes.startsWith("EncJux"));
    EXPECT_FALSE(bytes.contains("TJuxtornScript"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    EXPECT_EQ(bytes.count('\n'), 1); // the Base64 text is one line

    TJuxtornScript reread;
    reread.FileName = path;
    reread.LoadFromFile();
    // Nothing gave reread the password. It comes back out of the file, which opens with the
    // program's own passphrase.
    EXPECT_EQ(reread.FilePassword, "open sesame");
    EXPECT_EQ(reread.Notes, script.Notes);
    EXPECT_EQ(ActionComponentText(reread.ActionByName("Repeat")),
              ActionComponentText(script.ActionByName("Repeat")));
    // Crc covers the enciphered bytes on disk, not the text inside them.
    EXPECT_EQ(reread.Crc(), FileMD5(path));
}

// Written by another implementation of the cipher
// (tests/fixtures/cipher/make_fixtures.py).
TEST_F(ScriptFile, EncipheredFileFromElsewhereLoadsAndIsWrittenTheSame)
{
    const QString fixture = QStringLiteral(BRIMVALE_FIXTURES "/cipher/orders-enciphered.juxscript");
    TJuxtornScript script;
    script.FileName = fixture;
    script.LoadFromFile();
    EXPECT_EQ(script.Version, "1.0");
    EXPECT_EQ(script.FilePassword, "open sesame");
    EXPECT_EQ(script.Notes, QStringList{"Written outside the programs"});
    auto *log = dynamic_cast<TRunTestLog *>(script.ActionByName("LogStart"));
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->Text, "Start");
    auto *loop = dynamic_cast<TRunTestLoop *>(script.ActionByName("Repeat"));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->Count, 3);
    EXPECT_EQ(script.Crc(), FileMD5(fixture));

    // Goes from bytes to lines and back without a script object. Equal bytes mean that enciphering
    // the same lines gives the same result every time.
    const QByteArray bytes = readAll(fixture);
    const QStringList lines = ScriptFileLines(bytes);
    EXPECT_EQ(lines.first(), "object TJuxtornScript");
    EXPECT_EQ(ScriptFileBytes(lines, true), bytes);
}

// Base64 broken into lines, as other writers may leave it, reads the same.
TEST_F(ScriptFile, LineBreaksInTheBase64TextAreIgnored)
{
    const QByteArray bytes = ScriptFileBytes({"object TJuxtornScript", "  Version = '2.0'", "end"}, true);
    // Drops the six characters of EncJux and the closing line break, which leaves the bare Base64.
    const QByteArray base64 = bytes.mid(6).trimmed();
    QByteArray broken = "EncJux";
    // Cuts pieces of ten characters, the last one maybe shorter. Ten is no multiple of four, so
    // breaks also fall inside Base64 groups.
    for (qsizetype at = 0; at < base64.size(); at += 10)
        broken += base64.mid(at, 10) + "\r\n";
    const QString path = folder.filePath("broken.juxscript");
    writeAll(path, broken);
    TJuxtornScript script;
    script.FileName = path;
    script.LoadFromFileReadOnly();
    EXPECT_EQ(script.Version, "2.0");
}

TEST_F(ScriptFile, DamagedOrForeignEncipheredFilesAreRefused)
{
    TJuxtornScript source;
    fill(source);
    const QByteArray enciphered = ScriptFileBytes({"object TJuxtornScript", "end"}, true);
    const QByteArray notAScript = ScriptFileBytes({"object TJuxtornServerFile", "end"}, true);
    // The cases run from a mark with nothing behind it, through text that is no Base64 and Base64
    // that holds no script, to a well enciphered object of another class and a file cut in half.
    const QByteArray cases[] = {
        "EncJux",
        "EncJux!!!! not base64 ????\r\n",
        "EncJuxQUJDREVGR0g=\r\n",
        notAScript,
        enciphered.left(enciphered.size() / 2),
    };
    for (const QByteArray &bytes : cases) {
        const QString path = folder.filePath("bad.juxscript");
        writeAll(path, bytes);
        TJuxtornScript script;
        script.FileName = path;
        try {
            script.LoadFromFileReadOnly();
            ADD_FAILURE() << bytes.toStdString();
        } catch (const Exception &error) {
            EXPECT_EQ(error.message(), "Invalid file format.");
        }
        // A refused file must not leave part of its actions in the script.
        EXPECT_TRUE(script.Actions().isEmpty());
    }
}

TEST_F(ScriptFile, AFileFromAnotherPassphraseCannotBeRead)
{
    const QString path = folder.filePath("other.juxscript");
    // A copy taken before the change, as setProgram acts on every later save and load in the
    // process.
    const CipherPassphrases original = CipherPassphrases::program();
    CipherPassphrases other = original;
    other.ScriptFilePassphrase = "else";
    CipherPassphrases::setProgram(other);
    TJuxtornScript script;
    fill(script);
    // Without a password the file would be plain text and the passphrase would play no part.
    script.FilePassword = "x";
    script.FileName = path;
    script.SaveToFile();
    CipherPassphrases::setProgram(original);
    TJuxtornScript reread;
    reread.FileName = path;
    EXPECT_THROW(reread.LoadFromFileReadOnly(), Exception);
    EXPECT_TRUE(reread.Actions().isEmpty());
}

TEST_F(ScriptFile, HandWrittenFileLoadsAndSavesBackUnchanged)
{
    const QString fixture = QStringLiteral(BRIMVALE_FIXTURES "/core/orders.juxscript");
    TJuxtornScript script;
    script.FileName = fixture;
    script.LoadFromFile();
    ASSERT_NE(script.ActionByName("fail"), nullptr);
    EXPECT_EQ(script.Databases()->FindDatabase("SALES", false)->DatabaseName(), "Sales");
    const QString copy = folder.filePath("copy.juxscript");
    script.FileName = copy;
    script.SaveToFile();
    // Latin-1 maps each byte to one character, so equal strings here mean equal bytes.
    EXPECT_EQ(QString::fromLatin1(readAll(copy)), QString::fromLatin1(readAll(fixture)));
}

TEST_F(ScriptFile, UnknownPropertiesAreReportedAndSkipped)
{
    const QString path = folder.filePath("newer.juxscript");
    // The unknown property stands before Text, so finding "kept" shows that reading went on past
    // it.
    writeAll(path, "object TJuxtornScript\r\n"
                   "  Version = '3.0'\r\n"
                   "  object First: TRunTestLog\r\n"
                   "    ColourOfTheDay = 'blue'\r\n"
                   "    Text = 'kept'\r\n"
                   "  end\r\n"
                   "end\r\n");
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scope(notifier);
    TJuxtornScript script;
    script.FileName = path;
    script.LoadFromFile();
    EXPECT_EQ(script.Version, "3.0");
    auto *first = dynamic_cast<TRunTestLog *>(script.ActionByName("First"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Text, "kept");
    ASSERT_EQ(notifier->Messages().size(), 1);
    EXPECT_EQ(notifier->Messages()[0].Caption, "Error");
    EXPECT_TRUE(notifier->Messages()[0].Text.contains("ColourOfTheDay"));
}

TEST_F(ScriptFile, AMissingFileRaises)
{
    TJuxtornScript script;
    script.FileName = folder.filePath("none.juxscript");
    EXPECT_THROW(script.LoadFromFile(), Exception);
}
