/*
 * Checks IniFile and the Ini functions, which read and change single values in INI files on disk.
 * Most fixture tests write exact bytes, work through an IniFile and then compare either the values
 * read back or the whole file, because a change must leave unrelated lines alone. Two further
 * tests let several writers share one file, first in turn within one process and then from two
 * forked processes. The last tests cover the default file names and the functions that take a file
 * name with each call.
 */
#include "core/files/IniFile.h"
#include "core/files/IniUtils.h"
#include "core/support/Exception.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/QtPrinters.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each line carries a case: "Dup" and "dup" are one key when case is ignored, [settings] repeats
// [Settings], and "stray" stands before any section. The write and erase tests spell out the
// resulting file in full, so a change here must be made there too.
const QByteArray Sample = "; settings of the test\n"
                          "stray=before any section\n"
                          "[Settings]\n"
                          "Name = Alpha  \n"
                          "Quoted=\"  spaced  \"\n"
                          "Single='x'\n"
                          "Empty=\n"
                          "Number= 42 \n"
                          "Bad=12abc\n"
                          "Negative=-7\n"
                          "Zero=0\n"
                          "Dup=first\n"
                          "dup=second\n"
                          "a line without equals\n"
                          ";Commented=yes\n"
                          "\n"
                          "[settings]\n"
                          "Name=shadowed\n"
                          "Later=only in the repeated section\n"
                          "[ Other ]\n"
                          "key=value=with=equals\n";

class IniFileTest : public testing::Test
{
protected:
    QString path() const { return m_dir.path() + "/test.ini"; }

    void writeBytes(const QByteArray &bytes)
    {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // An absent file reads as "<missing>" and so cannot pass for an empty one.
    QByteArray bytes() const
    {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    QTemporaryDir m_dir;
};

TEST_F(IniFileTest, ReadsByTheRulesOfProfileFiles)
{
    writeBytes(Sample);
    const IniFile ini(path());
    // Names match without regard to case or outer spaces. Values lose their outer spaces and then
    // one pair of quotes, so the spaces inside "  spaced  " stay. The first '=' ends the key,
    // which leaves "value=with=equals" whole. The first of two equal keys wins, and "Later" is not
    // found because a repeated section is not searched.
    const struct
    {
        const char *section;
        const char *key;
        const char *expected;
    } cases[] = {
        {"Settings", "Name", "Alpha"},
        {"SETTINGS", "name", "Alpha"},
        {" Settings ", " Name ", "Alpha"},
        {"Settings", "Quoted", "  spaced  "},
        {"Settings", "Single", "x"},
        {"Settings", "Empty", ""},
        {"Settings", "Dup", "first"},
        {"Settings", "Missing", "<default>"},
        {"Settings", "Later", "<default>"},
        {"Settings", "a line without equals", "<default>"},
        {"Settings", ";Commented", "<default>"},
        {"Missing", "Name", "<default>"},
        {"other", "KEY", "value=with=equals"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ini.readString(c.section, c.key, "<default>"), c.expected)
            << c.section << "/" << c.key;
    }
}

TEST_F(IniFileTest, IntegersAndBooleans)
{
    writeBytes(Sample);
    const IniFile ini(path());
    // Text that is not a number as a whole gives the default: "12abc" is 99, not 12. For booleans
    // any of the nonzero numbers here is true, -7 included, and the rest fall back to the default
    // true.
    const struct
    {
        const char *key;
        int integer;
        bool boolean;
    } cases[] = {
        {"Number", 42, true}, {"Negative", -7, true}, {"Zero", 0, false},
        {"Bad", 99, true},    {"Empty", 99, true},    {"Missing", 99, true},
        {"Name", 99, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(ini.readInteger("Settings", c.key, 99), c.integer) << c.key;
        EXPECT_EQ(ini.readBool("Settings", c.key, true), c.boolean) << c.key;
    }
    // With the default false the missing key reads false, so the true values above did come from
    // the default.
    EXPECT_FALSE(ini.readBool("Settings", "Missing", false));
}

TEST_F(IniFileTest, ListsSectionsAndKeysOnce)
{
    writeBytes(Sample);
    const IniFile ini(path());
    // The repeated section appears once, in its first spelling, and its key "Later" is absent from
    // the keys. "dup" is folded into "Dup" in the same way.
    EXPECT_EQ(ini.sections(), QStringList({"Settings", "Other"}));
    EXPECT_EQ(ini.keys("settings"), QStringList({"Name", "Quoted", "Single", "Empty", "Number",
                                                 "Bad", "Negative", "Zero", "Dup"}));
    EXPECT_EQ(ini.keys("Missing"), QStringList());
    EXPECT_TRUE(ini.sectionExists("OTHER"));
    EXPECT_FALSE(ini.sectionExists("stray"));
    EXPECT_TRUE(ini.valueExists("Settings", "Empty"));
    EXPECT_FALSE(ini.valueExists("Settings", "Missing"));
}

TEST_F(IniFileTest, WritingKeepsEveryOtherLine)
{
    writeBytes(Sample);
    IniFile ini(path());
    // The existing line is replaced in place: it keeps the file's spelling "Number", not the
    // caller's "NUMBER", and loses the spaces around the value.
    ini.writeInteger("settings", "NUMBER", 43);
    // A new key goes after the last line with content in the first [Settings], ahead of the blank
    // line that separates the sections.
    ini.writeString("Settings", "NewKey", "new");
    ini.writeBool("Other", "Flag", true);
    // A section that does not exist yet is appended at the end, after a blank line.
    ini.writeString("Added", "Key", "v");
    EXPECT_EQ(bytes(), "; settings of the test\n"
                       "stray=before any section\n"
                       "[Settings]\n"
                       "Name = Alpha  \n"
                       "Quoted=\"  spaced  \"\n"
                       "Single='x'\n"
                       "Empty=\n"
                       "Number=43\n"
                       "Bad=12abc\n"
                       "Negative=-7\n"
                       "Zero=0\n"
                       "Dup=first\n"
                       "dup=second\n"
                       "a line without equals\n"
                       ";Commented=yes\n"
                       "NewKey=new\n"
                       "\n"
                       "[settings]\n"
                       "Name=shadowed\n"
                       "Later=only in the repeated section\n"
                       "[ Other ]\n"
                       "key=value=with=equals\n"
                       "Flag=1\n"
                       "\n"
                       "[Added]\n"
                       "Key=v\n");
}

TEST_F(IniFileTest, ErasingKeysAndSections)
{
    writeBytes(Sample);
    IniFile ini(path());
    // Both lines have to go. Removing just "Dup=first" would bring "dup=second" to light, and
    // valueExists would still be true.
    ini.eraseKey("Settings", "DUP");
    EXPECT_FALSE(ini.valueExists("Settings", "Dup"));
    // Erasing takes both sections of that name, with the comments and blank lines inside them. The
    // stray line above the first header belongs to no section and stays.
    ini.eraseSection("SETTINGS");
    ini.eraseKey("Missing", "x");
    EXPECT_EQ(bytes(), "; settings of the test\n"
                       "stray=before any section\n"
                       "[ Other ]\n"
                       "key=value=with=equals\n");
    EXPECT_EQ(ini.sections(), QStringList({"Other"}));
}

TEST_F(IniFileTest, ValuesComeBackAsWritten)
{
    IniFile ini(path());
    // Reading trims spaces and strips one pair of quotes, so values such as "  leading" or
    // "'single'" survive only if writing protects them. The list also has a lone quote, characters
    // that mean something elsewhere in the file, an empty text, letters beyond ASCII and a long
    // value.
    const QString values[] = {
        "plain", "  leading", "trailing  ", "\"quoted\"", "'single'", "\"", "a=b;c",
        ";semicolon", "[bracket]", "", QString::fromUtf8("ünïcödé €"), QString(5000, 'x'),
    };
    for (const QString &value : values) {
        ini.writeString("Values", "Key", value);
        EXPECT_EQ(ini.readString("Values", "Key", "<default>"), value) << value.left(20).toStdString();
    }
    // Twelve writes to the same key leave one key, so each replaced the one before. A new IniFile
    // makes this a check of the file and not of the object that wrote it.
    EXPECT_EQ(IniFile(path()).keys("Values"), QStringList({"Key"}));
}

TEST_F(IniFileTest, LineEndingsAndByteOrderMarkArePreserved)
{
    // The three leading bytes are the UTF-8 byte order mark. [S] must be recognized right behind
    // it, and the added line must end in CR LF like the lines already there.
    writeBytes("\xEF\xBB\xBF[S]\r\na=1\r\n");
    IniFile ini(path());
    ini.writeString("S", "b", "2");
    EXPECT_EQ(bytes(), "\xEF\xBB\xBF[S]\r\na=1\r\nb=2\r\n");
}

TEST_F(IniFileTest, LegacyCodePageFilesAreReadAndStayReadable)
{
    // 0xE9 followed by a line feed is not valid UTF-8, so the text has to be read in the legacy
    // code page, where it is "é". After the write the test looks at the value and not at the
    // bytes, which leaves the encoding of the saved file open.
    writeBytes("[S]\nname=caf\xE9\n");
    IniFile ini(path());
    EXPECT_EQ(ini.readString("S", "name", {}), QString::fromUtf8("café"));
    ini.writeString("S", "other", "x");
    EXPECT_EQ(ini.readString("S", "name", {}), QString::fromUtf8("café"));
}

TEST_F(IniFileTest, MissingFileGivesDefaultsAndIsNotCreatedByErasing)
{
    IniFile ini(path());
    EXPECT_EQ(ini.readString("S", "k", "d"), "d");
    EXPECT_EQ(ini.sections(), QStringList());
    // Erasing from a missing file is no error, but it must not leave an empty file behind. The
    // first write creates the file, with no blank line ahead of its first section.
    ini.eraseKey("S", "k");
    ini.eraseSection("S");
    EXPECT_FALSE(QFile::exists(path()));
    ini.writeString("S", "k", "v");
    EXPECT_EQ(bytes(), "[S]\nk=v\n");
}

TEST_F(IniFileTest, WhatCannotBeStoredIsRefusedAndTheFileIsUntouched)
{
    writeBytes(Sample);
    IniFile ini(path());
    // Each of these would read back as something else. A line break would split the value, "a=b"
    // would become key "a" with value "b=v", ";key" would be a comment, ']' would end the section
    // name early, and " " is empty once trimmed.
    EXPECT_THROW(ini.writeString("Settings", "Name", "two\nlines"), Exception);
    EXPECT_THROW(ini.writeString("Settings", "Name", "carriage\rreturn"), Exception);
    EXPECT_THROW(ini.writeString("Settings", "a=b", "v"), Exception);
    EXPECT_THROW(ini.writeString("Settings", "", "v"), Exception);
    EXPECT_THROW(ini.writeString("Settings", ";key", "v"), Exception);
    EXPECT_THROW(ini.writeString("Sec]tion", "k", "v"), Exception);
    EXPECT_THROW(ini.writeString(" ", "k", "v"), Exception);
    EXPECT_EQ(bytes(), Sample);
    // The function by file name reports the same refusal as false instead of an exception, and
    // likewise a file whose folder does not exist.
    EXPECT_FALSE(IniWriteString(path(), "Settings", "Name", "two\nlines"));
    EXPECT_FALSE(IniWriteString(m_dir.path() + "/missing/folder.ini", "S", "k", "v"));
}

TEST_F(IniFileTest, TwoEnginesWritingInTurnSeeEachOthersValues)
{
    IniFile first(path());
    IniFile second(path());
    // The writer alternates: for i = 0 the first object writes K0 and the second reads it, for i =
    // 1 the roles change. An object that answered from an outdated copy would return -1 here, and
    // one that saved such a copy would drop keys, which the count after the loop would show.
    for (int i = 0; i < 10; ++i) {
        (i % 2 ? second : first).writeInteger("Turns", QString("K%1").arg(i), i);
        EXPECT_EQ((i % 2 ? first : second).readInteger("Turns", QString("K%1").arg(i), -1), i);
    }
    EXPECT_EQ(first.keys("Turns").size(), 10);
}

TEST_F(IniFileTest, TwoProcessesWritingAtOnceLoseNothing)
{
    constexpr int KeysPerProcess = 40;
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        children[child] = fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            int status = 0;
            // No exception may leave the child, or it would go on as a second copy of the test
            // program. It becomes exit status 1, which the parent checks.
            try {
                IniFile ini(path());
                for (int i = 0; i < KeysPerProcess; ++i)
                    ini.writeInteger("Shared", QString("P%1K%2").arg(child).arg(i), i);
            } catch (...) {
                status = 1;
            }
            // _exit skips the destructors. A normal end could let the child's copy of m_dir delete
            // the folder while the other processes still use it.
            _exit(status);
        }
    }
    // Both children must have ended before the file is read; a child killed by a signal counts as
    // a failure as well.
    for (pid_t child : children) {
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const IniFile ini(path());
    // Each process writes 40 keys of its own, P0K0 to P0K39 and P1K0 to P1K39, so 80 must be
    // there. If one process saved a state read before the other's write, keys would be missing.
    EXPECT_EQ(ini.keys("Shared").size(), 2 * KeysPerProcess);
    for (int child = 0; child < 2; ++child) {
        for (int i = 0; i < KeysPerProcess; ++i)
            EXPECT_EQ(ini.readInteger("Shared", QString("P%1K%2").arg(child).arg(i), -1), i);
    }
    // No lock file may stay beside the INI file once the writers are done.
    EXPECT_FALSE(QFile::exists(path() + ".lock"));
}

TEST(IniUtils, ProgramIniFilesLiveInTheProductDataFolder)
{
    DataFolderGuard data;
    // The file is named after the running program. The folder is the product's data folder, or the
    // one below /var/lib for other products, as in CommonAppDataPath.
    EXPECT_EQ(AppIniFileName(), data.path() + "core_files_tests.ini");
    EXPECT_EQ(CommonAppIniFileName("Juxtorn\\Brimvale"), data.path() + "core_files_tests.ini");
    EXPECT_EQ(CommonAppIniFileName("Maker\\Tool\\"), "/var/lib/Maker/Tool/core_files_tests.ini");
}

TEST(IniUtils, SingleValuesByFileName)
{
    // The guard has to come before AppIniFileName, whose result depends on the data folder in
    // force at the time of the call.
    DataFolderGuard data;
    const QString file = AppIniFileName();
    EXPECT_TRUE(IniWriteString(file, "Settings", "Text", "hello"));
    EXPECT_TRUE(IniWriteInteger(file, "Settings", "Count", -12));
    EXPECT_TRUE(IniWriteBool(file, "Settings", "On", true));
    EXPECT_TRUE(IniWriteBool(file, "Settings", "Off", false));
    EXPECT_EQ(IniReadString(file, "settings", "text", {}), "hello");
    EXPECT_EQ(IniReadInteger(file, "Settings", "Count", 0), -12);
    EXPECT_TRUE(IniReadBool(file, "Settings", "On", false));
    EXPECT_FALSE(IniReadBool(file, "Settings", "Off", true));
    // Read as text, the booleans show their stored form, 1 and 0, which readInteger can read as
    // well.
    EXPECT_EQ(IniReadString(file, "Settings", "On", {}), "1");
    EXPECT_EQ(IniReadString(file, "Settings", "Off", {}), "0");
}

} // namespace
