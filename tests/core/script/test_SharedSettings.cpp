/*
 * Checks how an ini file of settings is parsed and then installed for the whole program. The
 * fixture tests hand SharedSettings::Read a file and a base of regional settings, and look at the
 * returned value, with unusable entries listed in Problems. The LoadSharedSettings tests go one
 * step further: they take the file from the data folder, and look at the program-wide passphrases,
 * code page, regional settings and drives, and at expressions that depend on them. Guard objects
 * are created before such a load because it changes state that other tests share.
 */
#include "core/script/SharedSettings.h"

#include "core/script/TJuxtornScript.h"
#include "core/support/CodePage.h"
#include "core/support/Exception.h"
#include "core/support/RecordingNotifier.h"

#include "tests/support/DataFolderGuard.h"
#include "tests/support/SharedSettingsGuard.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// ASSERT_TRUE can only stand in a function returning void, and its failure leaves just this
// helper, so the calling test goes on.
void writeText(const QString &fileName, const QByteArray &text)
{
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

// The lower-case section [regional] and drive letter d must be read like [Regional] and D, and the
// quoted blank as one space. A test appends a further drive line to this text, so [Drives] has to
// stay last and end with a line break.
const QByteArray EveryKey = "; settings of every program\r\n"
                            "[Security]\r\n"
                            "ScriptFilePassphrase=fern\r\n"
                            "DefaultPassphrase=abcdefghijklmnop\r\n"
                            "SecretPassphrase=this machine\r\n"
                            "[Text]\r\n"
                            "CodePage=CP850\r\n"
                            "MaxTextLength=1000\r\n"
                            "[regional]\r\n"
                            "DecimalSeparator=,\r\n"
                            "ThousandSeparator=\" \"\r\n"
                            "DateSeparator=/\r\n"
                            "TimeSeparator=.\r\n"
                            "ShortDateFormat=dd/mm/yyyy\r\n"
                            "LongTimeFormat=hh.nn.ss\r\n"
                            "[Drives]\r\n"
                            "C=/srv/c\r\n"
                            "d=/mnt/data/\r\n";

class SharedSettingsTest : public ::testing::Test
{
protected:
    // Uses the same name on each call and opens it with WriteOnly, which truncates: a test must
    // have read the earlier text before it asks for the next file.
    QString File(const QByteArray &text)
    {
        const QString name = folder.filePath("Shared.ini");
        writeText(name, text);
        return name;
    }

    QTemporaryDir folder;
};

} // namespace

TEST_F(SharedSettingsTest, AMissingFileGivesTheDefaults)
{
    const SharedSettings settings = SharedSettings::Read(folder.filePath("Shared.ini"), RegionalSettings());
    const CipherPassphrases defaults;
    EXPECT_EQ(settings.Passphrases.ScriptFilePassphrase, defaults.ScriptFilePassphrase);
    EXPECT_EQ(settings.Passphrases.DefaultPassphrase, defaults.DefaultPassphrase);
    EXPECT_EQ(settings.Passphrases.SecretPassphrase, defaults.SecretPassphrase);
    EXPECT_EQ(settings.CodePage, "WINDOWS-1252");
    EXPECT_EQ(settings.MaxTextLength, 100 * 1024 * 1024);
    EXPECT_EQ(settings.Regional.DecimalSeparator, u'.');
    EXPECT_EQ(settings.Regional.ShortDateFormat, "dd.mm.yyyy");
    EXPECT_TRUE(settings.Drives.isEmpty());
    EXPECT_TRUE(settings.Problems.isEmpty());
}

TEST_F(SharedSettingsTest, EveryKeyIsRead)
{
    const SharedSettings settings = SharedSettings::Read(File(EveryKey), RegionalSettings());
    EXPECT_EQ(settings.Passphrases.ScriptFilePassphrase, "fern");
    EXPECT_EQ(settings.Passphrases.DefaultPassphrase, "abcdefghijklmnop");
    EXPECT_EQ(settings.Passphrases.SecretPassphrase, "this machine");
    EXPECT_EQ(settings.CodePage, "CP850");
    EXPECT_EQ(settings.MaxTextLength, 1000);
    EXPECT_EQ(settings.Regional.DecimalSeparator, u',');
    EXPECT_EQ(settings.Regional.ThousandSeparator, u' ');
    EXPECT_EQ(settings.Regional.DateSeparator, u'/');
    EXPECT_EQ(settings.Regional.TimeSeparator, u'.');
    EXPECT_EQ(settings.Regional.ShortDateFormat, "dd/mm/yyyy");
    EXPECT_EQ(settings.Regional.LongTimeFormat, "hh.nn.ss");
    EXPECT_EQ(settings.Drives.size(), 2);
    EXPECT_EQ(settings.Drives.value(u'C'), "/srv/c");
    EXPECT_EQ(settings.Drives.value(u'D'), "/mnt/data/");
    EXPECT_TRUE(settings.Problems.isEmpty()) << settings.Problems.join('\n').toStdString();
}

TEST_F(SharedSettingsTest, RegionalKeysLieOverTheLocale)
{
    // The German locale is the base here, so a result can be told apart from the built-in
    // defaults, whose decimal separator is a point.
    const RegionalSettings german = RegionalSettings::fromLocale(QLocale(QLocale::German, QLocale::Germany));
    const SharedSettings plain = SharedSettings::Read(File(""), german);
    EXPECT_EQ(plain.Regional.DecimalSeparator, u',');
    EXPECT_EQ(plain.Regional.LongDayNames.value(0), "Sonntag");

    const SharedSettings laid = SharedSettings::Read(File("[Regional]\nDecimalSeparator=.\nDateSeparator=-\n"
                                                          "LongTimeFormat=\n"),
                                                     german);
    EXPECT_EQ(laid.Regional.DecimalSeparator, u'.');
    EXPECT_EQ(laid.Regional.DateSeparator, u'-');
    EXPECT_EQ(laid.Regional.ThousandSeparator, u'.'); // the locale's, not overridden
    EXPECT_EQ(laid.Regional.LongTimeFormat, german.LongTimeFormat); // empty keeps it
}

TEST_F(SharedSettingsTest, ACodePageByItsWindowsNumber)
{
    // A bare number gets the prefix CP, so 1250 becomes CP1250; a name such as windows-1252 keeps
    // its spelling.
    EXPECT_EQ(SharedSettings::Read(File("[Text]\nCodePage=1250\n"), RegionalSettings()).CodePage, "CP1250");
    EXPECT_EQ(SharedSettings::Read(File("[Text]\nCodePage=windows-1252\n"), RegionalSettings()).CodePage,
              "windows-1252");
}

TEST_F(SharedSettingsTest, ValuesThatCannotBeUsedAreReportedAndKeepTheirDefaults)
{
    // Two entries, DateSeparator and F, are usable; each of the other five breaks one rule: an
    // unknown code page, a length of 0, two characters for one, a drive named by two letters and a
    // relative folder.
    const QString name = File("[Text]\n"
                              "CodePage=NO-SUCH-PAGE\n"
                              "MaxTextLength=0\n"
                              "[Regional]\n"
                              "DecimalSeparator=ab\n"
                              "DateSeparator=-\n"
                              "[Drives]\n"
                              "CD=/srv/cd\n"
                              "E=relative/folder\n"
                              "F=/srv/f\n");
    const SharedSettings settings = SharedSettings::Read(name, RegionalSettings());
    EXPECT_EQ(settings.CodePage, "WINDOWS-1252");
    EXPECT_EQ(settings.Regional.DecimalSeparator, u'.');
    EXPECT_EQ(settings.Regional.DateSeparator, u'-'); // the good key beside a bad one counts
    // A refused drive has no default to fall back on and is left out of the map.
    EXPECT_EQ(settings.Drives.keys(), QList<QChar>{u'F'});
    const QStringList expected = {
        name + " [Text] CodePage: Unknown code page NO-SUCH-PAGE. The default is used.",
        name + " [Text] MaxTextLength: A text length is a whole number above 0, not \"0\". The default is used.",
        name + " [Regional] DecimalSeparator: The regional setting DecimalSeparator must be one character, "
               "not \"ab\". The default is used.",
        name + " [Drives] CD: A drive is named by one letter from A to Z. The default is used.",
        name + " [Drives] E: The folder of a drive must be a full path, not \"relative/folder\". "
               "The default is used.",
    };
    // The whole list is compared, so the order of the problems counts as well as their wording; it
    // follows the order in the file.
    EXPECT_EQ(settings.Problems, expected) << settings.Problems.join('\n').toStdString();
}

TEST(LoadSharedSettings, InstallsTheFileOfTheProductDataFolderAndReportsProblems)
{
    SharedSettingsGuard keep;
    DataFolderGuard data;
    // A bad drive added to [Drives], the file's last section.
    writeText(data.path() + "Shared.ini", EveryKey + "X=not a path\r\n");
    auto notifier = std::make_shared<RecordingNotifier>();
    ScopedNotifier scoped(notifier);

    LoadSharedSettings();

    EXPECT_EQ(CipherPassphrases::program().ScriptFilePassphrase, "fern");
    EXPECT_EQ(CipherPassphrases::program().DefaultPassphrase, "abcdefghijklmnop");
    EXPECT_EQ(CodePage::legacy(), "CP850");
    EXPECT_EQ(RegionalSettings::program().DecimalSeparator, u',');
    // Drive C is mapped to /srv/c, so C:\data\a.txt keeps its tail and gets forward slashes.
    EXPECT_EQ(StoredPath("C:\\data\\a.txt"), "/srv/c/data/a.txt");
    // Numbers that expressions write follow the installed settings.
    TJuxtornScript script;
    // The expression is still written with a decimal point; only the text made from the number
    // uses the comma.
    EXPECT_EQ(script.CalcExpression("NUMTOSTR(1.5)").toText(), "1,5");
    EXPECT_EQ(script.CalcExpression("1234.5").toText(), "1234,5");
    // ... and so does the legacy code page: "├®" are the CP850 bytes of
    // UTF-8 "é".
    EXPECT_EQ(script.CalcExpression(QStringLiteral("UTF8DECODE('\u251c\u00ae')")).toText(),
              QStringLiteral("\u00e9"));
    // ... and the text size limit of 1000 characters.
    EXPECT_THROW(script.CalcExpression("STRINGOFCHAR('a'; 1001)"), Exception);
    // The count is asserted because first() on an empty list is not allowed. One message is due,
    // since X is the one bad entry.
    ASSERT_EQ(notifier->Messages().size(), 1);
    EXPECT_TRUE(notifier->Messages().first().Text.contains("[Drives] X: The folder of a drive must be a full path"))
        << notifier->Messages().first().Text.toStdString();
}

TEST(LoadSharedSettings, WithoutAFileTheDefaultsOverTheLocale)
{
    SharedSettingsGuard keep;
    DataFolderGuard data;
    // Values unlike the defaults are installed first; without them the checks could also pass if
    // the load left everything alone.
    CipherPassphrases other;
    other.ScriptFilePassphrase = "left over";
    CipherPassphrases::setProgram(other);
    CodePage::setLegacy("CP850");

    LoadSharedSettings();

    EXPECT_EQ(CipherPassphrases::program().ScriptFilePassphrase, CipherPassphrases().ScriptFilePassphrase);
    EXPECT_EQ(CodePage::legacy(), "WINDOWS-1252");
    // The separator depends on the machine, so it is compared with the system's and not with a
    // fixed character.
    EXPECT_EQ(RegionalSettings::program().DecimalSeparator, RegionalSettings::system().DecimalSeparator);
    EXPECT_TRUE(ProgramStoredPathDrives().isEmpty());
}
