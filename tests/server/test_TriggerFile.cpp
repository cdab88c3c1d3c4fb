/*
 * Exercises the trigger file from reading and saving to history copies, change detection and
 * reloading. The fixture gives each test its own temporary folder and an empty model named after a
 * file there; a test fills that file from the stored fixture, from a second model or with
 * hand-made bytes. Two threads run through the tests: the stamp, which records the file content
 * the model last read or saved and which IsChanged compares with the disk, and the reports of a
 * tolerant reader, collected by a recorder that must exist before the load.
 */
#include "TriggerTestSupport.h"

#include "core/files/FileUtils.h"
#include "core/files/IniFile.h"
#include "core/script/SecretText.h"
#include "core/values/DateTimeCodec.h"
#include "platform/streaming/StreamError.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTriggerGroup.h"
#include "server/TriggerFileHistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Fixture = QStringLiteral(BRIMVALE_FIXTURES "/server/Triggers.juxserver");

class TriggerFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // This also sets the tests' passphrase, without which the secrets in the fixture file
        // would load empty.
        RegisterTestTriggers();
        ASSERT_TRUE(m_dir.isValid());
        file.SetFileName(fileName());
    }

    QString fileName() const { return m_dir.path() + QStringLiteral("/Triggers.juxserver"); }
    QString path(const QString &name) const { return m_dir.path() + u'/' + name; }

    void copyFixture() { WriteBytes(fileName(), ReadBytes(Fixture)); }

    // A file with the triggers named, time triggers at an interval of 10.
    void writeFileWith(const QStringList &names)
    {
        // A separate model does the writing, so the test's own model keeps its old triggers and
        // stamp and sees the result as a change made from outside.
        TJuxtornServerFile written;
        written.SetFileName(fileName());
        for (const QString &name : names) {
            auto trigger = MakeTrigger<TTimeTrigger>(name);
            trigger->Interval = 10;
            written.DefaultGroup()->Add(trigger);
        }
        written.SaveToFile();
    }

    TTimeTrigger *timeTrigger(const QString &name)
    {
        // The pointer owns nothing and is null for a trigger of another class. Reload replaces the
        // trigger objects, so look a trigger up again afterwards instead of keeping the pointer.
        return dynamic_cast<TTimeTrigger *>(file.TriggerByName(name).get());
    }

    QTemporaryDir m_dir;
    TJuxtornServerFile file;
};

void setModified(const QString &fileName, const QDateTime &time)
{
    QFile file(fileName);
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

TEST_F(TriggerFileTest, FixtureReadsEverySetting)
{
    copyFixture();
    ReadErrorRecorder errors;
    file.LoadFromFile();
    EXPECT_TRUE(errors.messages().isEmpty()) << errors.messages().join('\n').toStdString();

    EXPECT_EQ(file.Port(), 8091);
    EXPECT_EQ(file.Printer(), "Label printer");
    EXPECT_EQ(file.ImagesFolder(), "/srv/images");
    EXPECT_TRUE(file.TriggersHistory());
    EXPECT_EQ(file.HistoryProvider(), "PostgreSQL");
    EXPECT_EQ(file.HistoryServer(), "db.example.org");
    EXPECT_EQ(file.HistoryUserName(), "history");
    // The file stores this password and the one of Orders in protected form; the model holds them
    // as plain text.
    EXPECT_EQ(file.HistoryPassword(), "s3cret pass");
    EXPECT_EQ(file.HistoryDatabase(), "brimvale");

    ASSERT_EQ(file.Groups().size(), 3);
    EXPECT_EQ(file.Groups()[0]->Name(), "DefaultGroup");
    EXPECT_TRUE(file.Groups()[0]->Expanded);
    EXPECT_FALSE(file.Groups()[1]->Expanded);
    EXPECT_TRUE(file.Groups()[2]->Triggers().empty());

    QStringList flat;
    for (const auto &trigger : file.Triggers())
        flat += trigger->Name();
    EXPECT_EQ(flat, QStringList({"Orders", "Stock", "Export", "Poll"}));

    // GetTrigger counts through the flat list above, across the groups: 0 is Orders and 1 is
    // Stock.
    auto *orders = dynamic_cast<TMobileAppTrigger *>(file.GetTrigger(0).get());
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->Description, "Orders of the shop app");
    EXPECT_TRUE(orders->Enabled());
    EXPECT_EQ(orders->Comment(), QStringList({"first line", "second 'line'"}));
    EXPECT_EQ(orders->ScriptFileName(), "/srv/scripts/orders.jux");
    EXPECT_FALSE(orders->WaitForResult);
    EXPECT_TRUE(orders->ErrorMail);
    EXPECT_EQ(orders->Host, "smtp.example.org");
    EXPECT_EQ(orders->Port, 587);
    EXPECT_EQ(orders->UserName, "server@example.org");
    EXPECT_EQ(orders->Password, "mail pass");
    EXPECT_EQ(orders->SendTo, "admin@example.org; ops@example.org");
    EXPECT_TRUE(orders->Authenticate);
    EXPECT_EQ(orders->TLS, TJuxtornTrigger::utUseExplicitTLS);
    EXPECT_EQ(orders->Group(), file.Groups()[0]);
    EXPECT_EQ(orders->ServerFile(), &file);

    // Not written: the constructor's values.
    auto *stock = file.GetTrigger(1).get();
    EXPECT_TRUE(stock->WaitForResult);
    EXPECT_TRUE(stock->Password.isEmpty());

    TTimeTrigger *exportTrigger = timeTrigger("Export");
    ASSERT_NE(exportTrigger, nullptr);
    EXPECT_EQ(exportTrigger->Description, QString::fromUtf8("K\u00f6ln export"));
    EXPECT_EQ(exportTrigger->TLS, TJuxtornTrigger::utUseImplicitTLS);
    EXPECT_EQ(exportTrigger->TimeType, TTimeTrigger::ttEveryDay);
    EXPECT_EQ(exportTrigger->Interval, 60);
    // Times are floating-point numbers, hence the comparison that allows for rounding.
    EXPECT_DOUBLE_EQ(exportTrigger->Time, DateTimeCodec::encodeTime(8, 30, 0, 0));
    EXPECT_EQ(exportTrigger->Days, TTimeTrigger::dwMonday | TTimeTrigger::dwWednesday | TTimeTrigger::dwFriday
                                       | TTimeTrigger::dwSunday);
    EXPECT_EQ(timeTrigger("Poll")->Time, 0);
    EXPECT_EQ(timeTrigger("Poll")->Days, TTimeTrigger::TDaysOfWeek());
}

TEST_F(TriggerFileTest, FixtureSavesBackByteForByte)
{
    copyFixture();
    file.LoadFromFile();
    // Switching the history off is itself a setting in the file, so the expected bytes differ from
    // the fixture in that one value. The rest, protected passwords included, must come out
    // identical, which requires that protecting the same text gives the same result each time.
    file.SetTriggersHistory(false);
    file.SaveToFile();
    const QByteArray expected = ReadBytes(Fixture).replace("TriggersHistory = True", "TriggersHistory = False");
    EXPECT_EQ(ReadBytes(fileName()).toStdString(), expected.toStdString());
    EXPECT_FALSE(file.IsChanged());
}

TEST_F(TriggerFileTest, SavingKeepsNumberedCopies)
{
    copyFixture();
    file.LoadFromFile();
    // The fixture has the history switched on, so each of the two saves leaves a copy, numbered
    // 0001 and 0002.
    file.SaveToFile();
    file.SaveToFile();
    const QString history = file.HistoryFolder();
    // The folder ends in a slash, so file names can be appended to it directly.
    EXPECT_EQ(history, path("history/"));
    EXPECT_EQ(ReadBytes(history + "0001_Triggers.juxserver"), ReadBytes(Fixture));
    EXPECT_EQ(ReadBytes(history + "0002_Triggers.juxserver"), ReadBytes(Fixture));
    EXPECT_EQ(ReadBytes(fileName()), ReadBytes(Fixture));
}

TEST_F(TriggerFileTest, NextCopyFollowsTheNewestCopyByTime)
{
    const QString history = TriggerFileHistory::folder(fileName());
    ASSERT_TRUE(QDir().mkpath(history));
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    struct Case
    {
        QString name;
        int minutes; // age of the file
    };
    // 0007 is newer than 0012; a name that does not start with a number
    // counts as newest but leaves the number alone; other files do not count.
    const Case copies[] = {{"0012_Triggers.juxserver", 30},
                           {"0007_Triggers.juxserver", 20},
                           {"old_Triggers.juxserver", 10},
                           {"0099_Other.juxserver", 0}};
    for (const Case &copy : copies) {
        WriteBytes(history + copy.name, "x");
        // Writing a file sets its time to the present, so the wanted age is set afterwards.
        setModified(history + copy.name, base.addSecs(-60 * copy.minutes));
    }
    // By time, old_ comes first but has no number, and the next is 0007, so the result is 0008.
    // Counting from the highest number would give 0013, and counting the other file's copy would
    // give 0100.
    EXPECT_EQ(TriggerFileHistory::nextCopyName(fileName()), history + "0008_Triggers.juxserver");

    WriteBytes(history + "10000_Triggers.juxserver", "x");
    setModified(history + "10000_Triggers.juxserver", base);
    // Four digits are the least width, not a limit: 10000 is now the newest copy and is followed
    // by 10001.
    EXPECT_EQ(TriggerFileHistory::nextCopyName(fileName()), history + "10001_Triggers.juxserver");
}

TEST_F(TriggerFileTest, FirstCopyCreatesTheHistoryFolder)
{
    EXPECT_FALSE(DirExists(path("history")));
    // Merely asking for the next name creates the folder, so the call is not free of side effects.
    EXPECT_EQ(TriggerFileHistory::nextCopyName(fileName()), path("history/0001_Triggers.juxserver"));
    EXPECT_TRUE(DirExists(path("history")));
}

TEST_F(TriggerFileTest, SaveCreatesMissingFolders)
{
    file.SetFileName(path("a/b/Triggers.juxserver"));
    file.SaveToFile();
    EXPECT_TRUE(QFileInfo::exists(path("a/b/Triggers.juxserver")));
}

TEST_F(TriggerFileTest, FailedCopyLeavesTheFileSavedAndStamped)
{
    file.SetTriggersHistory(true);
    // A plain file under the folder's name makes it impossible to create the folder, so the copy
    // fails.
    WriteBytes(path("history"), "a file where the folder should be");
    EXPECT_THROW(file.SaveToFile(), Exception);
    EXPECT_TRUE(QFileInfo::exists(fileName()));
    // The exception comes after the file is written and the stamp is taken. A caller that catches
    // it has a saved file, and IsChanged does not ask for a reload.
    EXPECT_FALSE(file.IsChanged());
}

TEST_F(TriggerFileTest, WaitForResultIsWrittenOnlyWhenFalse)
{
    auto trigger = MakeTrigger<TMobileAppTrigger>("App");
    file.DefaultGroup()->Add(trigger);
    file.SaveToFile();
    EXPECT_FALSE(ReadBytes(fileName()).contains("WaitForResult"));
    // The group holds the same object as this pointer, so the change reaches the next save without
    // adding the trigger again. True is the constructor's value and can be left out of the file;
    // False has to be written, or reading would turn it back into True.
    trigger->WaitForResult = false;
    file.SaveToFile();
    EXPECT_TRUE(ReadBytes(fileName()).contains("WaitForResult = False"));
}

TEST_F(TriggerFileTest, EmptyImagesFolderStaysEmpty)
{
    file.SetImagesFolder(QString());
    file.SaveToFile();
    // A new model reads the file because its folder starts as C:\Temp. If the empty value were
    // left out when saving, that default would come back here.
    TJuxtornServerFile read;
    read.SetFileName(fileName());
    read.LoadFromFile();
    EXPECT_EQ(read.ImagesFolder(), QString());

    TJuxtornServerFile fresh;
    EXPECT_EQ(fresh.ImagesFolder(), "C:\\Temp");
    EXPECT_EQ(fresh.Port(), 8090);
}

TEST_F(TriggerFileTest, IsChangedFollowsTheFileBytes)
{
    file.SaveToFile();
    EXPECT_FALSE(file.IsChanged());
    QByteArray bytes = ReadBytes(fileName());
    // Both port numbers have four digits, so the file keeps its size and only its content tells
    // the change.
    WriteBytes(fileName(), bytes.replace("8090", "8091"));
    EXPECT_TRUE(file.IsChanged());
    QFile::remove(fileName());
    // A missing file does not count as changed, although loading it raises an exception.
    EXPECT_FALSE(file.IsChanged());
}

TEST_F(TriggerFileTest, UnregisteredClassIsReportedAndTheRestIsRead)
{
    copyFixture();
    QByteArray bytes = ReadBytes(fileName());
    // Two edits: Stock gets a class that is not registered, and the group Empty becomes a time
    // trigger standing directly in the file. Only the first is an error, so one message is
    // expected.
    WriteBytes(fileName(), bytes.replace("object Stock: TMobileAppTrigger", "object Stock: TPhoneTrigger")
                               .replace("object Empty: TJuxtornTriggerGroup", "object Empty: TTimeTrigger"));
    ReadErrorRecorder errors;
    file.LoadFromFile();
    ASSERT_EQ(errors.messages().size(), 1);
    EXPECT_TRUE(errors.messages()[0].contains("TPhoneTrigger")) << errors.messages()[0].toStdString();
    QStringList flat;
    for (const auto &trigger : file.Triggers())
        flat += trigger->Name();
    // A trigger directly in the file joins the default group.
    EXPECT_EQ(flat, QStringList({"Orders", "Export", "Poll", "Empty"}));
    EXPECT_EQ(file.TriggerByName("Empty")->Group()->Name(), "DefaultGroup");
}

TEST_F(TriggerFileTest, ClassInTheWrongPlaceIsReportedAndLeftOut)
{
    copyFixture();
    QByteArray bytes = ReadBytes(fileName());
    // The pattern includes the line ends of the fixture. If it matched nothing, the file would
    // load without a message and the count below would fail.
    WriteBytes(fileName(), bytes.replace("  object Empty: TJuxtornTriggerGroup\r\n  end\r\n",
                                         "  object Empty: TJuxtornTriggerGroup\r\n"
                                         "    object Inner: TJuxtornTriggerGroup\r\n    end\r\n  end\r\n"));
    ReadErrorRecorder errors;
    file.LoadFromFile();
    ASSERT_EQ(errors.messages().size(), 1);
    EXPECT_TRUE(errors.messages()[0].contains("cannot be held by TJuxtornTriggerGroup"))
        << errors.messages()[0].toStdString();
    // Only Inner is dropped; the group Empty around it is still read.
    EXPECT_EQ(file.Groups().size(), 3);
}

TEST_F(TriggerFileTest, SyntaxErrorRaisesAndKeepsTheStamp)
{
    file.SaveToFile();
    const QString stamp = file.Crc();
    WriteBytes(fileName(), "object TJuxtornServerFile\r\n  Port = \r\n");
    EXPECT_THROW(file.LoadFromFile(), EParserError);
    // The stamp still belongs to the last content that was read or saved, so the broken file goes
    // on counting as changed.
    EXPECT_EQ(file.Crc(), stamp);
}

TEST_F(TriggerFileTest, OtherRootClassIsNoTriggerFile)
{
    // This text parses correctly; it is refused for the class of its root object.
    WriteBytes(fileName(), "object Nightly: TJuxtornTriggerGroup\r\nend\r\n");
    EXPECT_THROW(file.LoadFromFile(), Exception);
    QFile::remove(fileName());
    EXPECT_THROW(file.LoadFromFile(), Exception);
}

TEST_F(TriggerFileTest, SecretsOfAnotherMachineLoadEmptyAndAreReported)
{
    copyFixture();
    CipherPassphrases other;
    other.SecretPassphrase = QStringLiteral("another machine");
    // The passphrase is program-wide and is used while loading, so it has to change before
    // LoadFromFile.
    CipherPassphrases::setProgram(other);
    ReadErrorRecorder errors;
    file.LoadFromFile();
    // Done ahead of the checks, because a failed ASSERT would leave the test with the other
    // passphrase still set.
    RegisterTestTriggers(); // back to the tests' passphrase

    EXPECT_EQ(file.HistoryPassword(), QString());
    EXPECT_EQ(file.TriggerByName("Orders")->Password, QString());
    EXPECT_EQ(file.HistoryUserName(), "history");
    // One message for each secret that cannot be read, naming the property but not repeating its
    // stored text. The other settings, such as the user name, load as usual.
    ASSERT_EQ(errors.messages().size(), 2);
    EXPECT_TRUE(errors.messages()[0].contains("HistoryPassword"));
    EXPECT_TRUE(errors.messages()[1].contains("Orders.Password"));
    for (const QString &message : errors.messages())
        EXPECT_FALSE(message.contains("{protected}")) << message.toStdString();
}

TEST_F(TriggerFileTest, PlainSecretsStillReadAndAreStoredProtected)
{
    copyFixture();
    QByteArray bytes = ReadBytes(fileName());
    // The first characters of the stored text pick out the password of Orders among the protected
    // values. The replacement stops before the line end, which stays in place.
    const qsizetype start = bytes.indexOf("Password = '{protected}zWv");
    const qsizetype end = bytes.indexOf("\r\n", start);
    bytes.replace(start, end - start, "Password = 'plain pass'");
    WriteBytes(fileName(), bytes);
    ReadErrorRecorder errors;
    file.LoadFromFile();
    EXPECT_TRUE(errors.messages().isEmpty());
    EXPECT_EQ(file.TriggerByName("Orders")->Password, "plain pass");

    file.SetTriggersHistory(false);
    file.SaveToFile();
    const QByteArray saved = ReadBytes(fileName());
    EXPECT_FALSE(saved.contains("plain pass"));
    // The comparison works because protecting the same text again gives the same result.
    EXPECT_TRUE(saved.contains("Password = '" + ProtectSecret("plain pass").toLatin1() + "'"));
}

TEST_F(TriggerFileTest, ReloadKeepsRunStateAndHonoursTheResetMarker)
{
    writeFileWith({"First", "Second", "Third"});
    file.LoadFromFile();
    const double started = DateTimeCodec::encodeDate(2026, 3, 4) + DateTimeCodec::encodeTime(10, 0, 0, 0);
    for (const char *name : {"First", "Second", "Third"})
        timeTrigger(name)->SetLastExecuted(started);
    // Holding this pointer keeps the old object alive through the reload, so that it can be
    // examined afterwards.
    const std::shared_ptr<TJuxtornTrigger> oldSecond = file.TriggerByName("Second");

    // The only change is the order of two triggers, and one trigger is new.
    writeFileWith({"Third", "First", "Second", "Fourth"});
    // The odd spelling shows that the marker finds its trigger without regard to case.
    IniFile(file.ResetFileName()).writeString("Reset", "sECOND", "1");
    ASSERT_TRUE(file.IsChanged());
    file.Reload();

    EXPECT_FALSE(file.IsChanged());
    EXPECT_EQ(file.TriggerCount(), 4);
    EXPECT_EQ(file.GetTrigger(0)->Name(), "Third");
    // Last runs are carried over by name, not by position: First has moved from place 0 to 1 and
    // keeps its time. Second is back at 0 because of the marker, and Fourth is at 0 because it had
    // no predecessor.
    EXPECT_EQ(timeTrigger("First")->LastExecuted(), started);
    EXPECT_EQ(timeTrigger("Third")->LastExecuted(), started);
    EXPECT_EQ(timeTrigger("Second")->LastExecuted(), 0);
    EXPECT_EQ(timeTrigger("Fourth")->LastExecuted(), 0);
    // The marker is removed once it is used; left in place, it would reset Second again at the
    // next reload.
    EXPECT_FALSE(QFileInfo::exists(file.ResetFileName()));

    // The old trigger lives on for whoever still holds it, unlinked.
    EXPECT_NE(file.TriggerByName("Second"), oldSecond);
    EXPECT_EQ(oldSecond->ServerFile(), nullptr);
    EXPECT_EQ(oldSecond->Group(), nullptr);
    EXPECT_EQ(file.TriggerByName("Second")->ServerFile(), &file);
    EXPECT_EQ(file.Groups().size(), 1);
    EXPECT_EQ(file.TriggerByName("Second")->Group(), file.Groups()[0]);
}

TEST_F(TriggerFileTest, FailedReloadKeepsTheModel)
{
    writeFileWith({"First", "Second"});
    file.LoadFromFile();
    const QString stamp = file.Crc();
    // Neither object is closed by an "end", so parsing fails after First has been started. The
    // model must still hold both old triggers, with nothing taken from the half-read file.
    WriteBytes(fileName(), "object TJuxtornServerFile\r\n  object First: TTimeTrigger\r\n");
    ASSERT_TRUE(file.IsChanged());
    EXPECT_THROW(file.Reload(), EParserError);
    EXPECT_EQ(file.TriggerCount(), 2);
    EXPECT_EQ(file.Crc(), stamp);
    // As the old stamp is kept, the file still counts as changed and a later check can try the
    // reload again.
    EXPECT_TRUE(file.IsChanged());
}
