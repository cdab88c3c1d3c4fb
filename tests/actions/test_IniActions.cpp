/*
 * Runs the ini and settings file actions against files with known bytes and compares values, log
 * lines and the bytes left on disk. The fixture's helpers add actions to one script, which runs
 * them in that order, so a read added after a write sees what it stored. Table tests mostly keep
 * the same actions, change their fields or the file, and run the script again. Expected dates and
 * numbers depend on the regional settings in force during the run.
 */
#include "ActionTestSupport.h"

#include "actions/TDbTableAction.h"
#include "actions/TReadIniAction.h"
#include "actions/TSettingsFileAction.h"
#include "actions/TVariableAction.h"
#include "actions/TWriteIniAction.h"
#include "core/values/DateTimeCodec.h"
#include "tests/support/DataFolderGuard.h"
#include "tests/support/RegionalScope.h"

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    // Truncate drops the previous case's content. A failed ASSERT ends this helper, not the
    // calling test.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Dates and numbers below are written in the C-locale defaults
// ("dd.mm.yyyy", "hh:nn:ss", decimal point).
class IniActions : public ActionRunTest
{
protected:
    QString Path(const QString &name) const { return m_folder.path() + u'/' + name; }

    TReadIniAction *AddRead(const QString &file, const QString &section, const QString &key,
                            TReadIniAction::TIniReadMode mode)
    {
        auto *read = Add<TReadIniAction>(script, "Read");
        read->FileName = file;
        read->Section = section;
        read->Key = key;
        read->ReadMode = mode;
        return read;
    }

    // The name is a parameter so that a test can put two writes in one script.
    TWriteIniAction *AddWrite(const QString &file, const QString &section, const QString &key,
                              TWriteIniAction::TIniWriteMode mode, const QString &value,
                              const QString &name = QStringLiteral("Write"))
    {
        auto *write = Add<TWriteIniAction>(script, name);
        write->FileName = file;
        write->Section = section;
        write->Key = key;
        write->WriteMode = mode;
        write->Value = value;
        return write;
    }

    QStringList Errors() const { return log.Texts(mtActionError); }

    // Fixes the settings for the whole test, so the expected texts do not depend on the machine's
    // locale; a test can lay another scope over it.
    RegionalScope m_regional{RegionalSettings()};
    QTemporaryDir m_folder;
};

// A file as a user keeps it: a byte order mark, comments, other sections,
// CR LF line ends, a letter outside ASCII.
const QByteArray sharedIni = QByteArrayLiteral("\xEF\xBB\xBF; shop settings\r\n"
                                               "[General]\r\n"
                                               "Name=Caf\xC3\xA9 shop\r\n"
                                               "\r\n"
                                               "[Export]\r\n"
                                               "; where the export goes\r\n"
                                               "Target=/srv/export\r\n"
                                               "Stamp=old\r\n"
                                               "\r\n"
                                               "[Other]\r\n"
                                               "Kept = yes\r\n");

struct ReadCase
{
    const char *stored; // nullptr: the key is missing
    TReadIniAction::TIniReadMode mode;
    Variant expected; // Empty: today's date (irDate) or the time now (irTime)
};

} // namespace

TEST_F(IniActions, ReadModesGiveTheValueOrTheModesDefault)
{
    // Text that does not convert gives the same default as a missing key: 31.02.2024 has the right
    // form but no such day exists, so today's date comes back. Integer mode keeps the fraction of
    // 7.5, and bool mode takes 1 for true but not yes.
    const ReadCase cases[] = {
        {nullptr, TReadIniAction::irString, Variant(QString())},
        {"some text", TReadIniAction::irString, Variant("some text")},
        {nullptr, TReadIniAction::irInteger, Variant(0.0)},
        {"7", TReadIniAction::irInteger, Variant(7.0)},
        {"7.5", TReadIniAction::irInteger, Variant(7.5)},
        {"seven", TReadIniAction::irInteger, Variant(0.0)},
        {nullptr, TReadIniAction::irBool, Variant(false)},
        {"1", TReadIniAction::irBool, Variant(true)},
        {"yes", TReadIniAction::irBool, Variant(false)},
        {nullptr, TReadIniAction::irDate, Variant()},
        {"29.02.2024", TReadIniAction::irDate, Variant::fromDateTime(DateTimeCodec::encodeDate(2024, 2, 29))},
        {"31.02.2024", TReadIniAction::irDate, Variant()},
        {nullptr, TReadIniAction::irTime, Variant()},
        {"13:45:30", TReadIniAction::irTime, Variant::fromDateTime(DateTimeCodec::encodeTime(13, 45, 30, 0))},
        {"25:00:00", TReadIniAction::irTime, Variant()},
    };
    auto *read = AddRead(Path("modes.ini"), "Main", "Key", TReadIniAction::irString);
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "(missing)") + " mode " + std::to_string(c.mode));
        // For a missing key the file and section still exist, which sets the case apart from a
        // missing file.
        writeBytes(Path("modes.ini"), c.stored ? QByteArray("[Main]\nKey=") + c.stored + '\n' : "[Main]\nOther=1\n");
        read->ReadMode = c.mode;
        // The default date and time come from the clock, so two readings bracket the run. Midnight
        // may pass in between, and then the date of either reading is accepted.
        const double before = DateTimeCodec::now();
        RunScript();
        const double after = DateTimeCodec::now();
        ASSERT_EQ(script.Status(), esSuccess);
        const Variant value = read->Value();
        if (!c.expected.isEmpty()) {
            EXPECT_EQ(value, c.expected) << value.toText().toStdString();
        } else if (c.mode == TReadIniAction::irDate) {
            ASSERT_TRUE(value.isDateTime());
            EXPECT_TRUE(value.toDateTime() == DateTimeCodec::datePart(before)
                        || value.toDateTime() == DateTimeCodec::datePart(after));
        } else {
            ASSERT_TRUE(value.isDateTime());
            // The time of day alone, no date.
            EXPECT_LT(value.toDateTime(), 1.0);
            // Across midnight the time of day falls from nearly 1 to nearly 0, so the two readings
            // no longer enclose the result; the bounds are tested when both fall on one day.
            if (DateTimeCodec::datePart(before) == DateTimeCodec::datePart(after)) {
                EXPECT_GE(value.toDateTime(), DateTimeCodec::timePart(before));
                EXPECT_LE(value.toDateTime(), DateTimeCodec::timePart(after));
            }
        }
    }
}

TEST_F(IniActions, AMissingFileGivesTheDefault)
{
    // A missing file counts as a missing key, not as an error, so integer mode gives 0.
    auto *read = AddRead(Path("none.ini"), "Main", "Key", TReadIniAction::irInteger);
    RunScript();
    EXPECT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(read->Value(), Variant(0.0));
    EXPECT_EQ(log.Texts(mtActionExecuted), QStringList{"Read: read ini returns 0"});
}

TEST_F(IniActions, EachWriteModeRoundTripsAndKeepsTheRestOfTheFileByteForByte)
{
    struct WriteCase
    {
        TWriteIniAction::TIniWriteMode writeMode;
        QString value; // a template
        QByteArray storedAs;
        TReadIniAction::TIniReadMode readMode;
        Variant readBack;
    };
    const double leapDay = DateTimeCodec::encodeDate(2024, 2, 29);
    // The padded value is stored in quotes, which keep its outer spaces, and is read back without
    // them. Day holds 18:00 on the leap day, as 0.75 is three quarters of a day, yet date mode
    // stores the date alone.
    const WriteCase cases[] = {
        {TWriteIniAction::iwString, " padded text ", "\" padded text \"", TReadIniAction::irString,
         Variant(" padded text ")},
        {TWriteIniAction::iwInteger, "2.5", "2.5", TReadIniAction::irInteger, Variant(2.5)},
        {TWriteIniAction::iwInteger, "%Var.Value%", "7", TReadIniAction::irInteger, Variant(7.0)},
        {TWriteIniAction::iwBool, "True", "1", TReadIniAction::irBool, Variant(true)},
        {TWriteIniAction::iwDate, "%Day.Value%", "29.02.2024", TReadIniAction::irDate,
         Variant::fromDateTime(leapDay)},
        {TWriteIniAction::iwTime, "06:30:15", "06:30:15", TReadIniAction::irTime,
         Variant::fromDateTime(DateTimeCodec::encodeTime(6, 30, 15, 0))},
    };
    Add<TVariableAction>(script, "Var")->SetValueSetting(Variant(7));
    Add<TVariableAction>(script, "Day")->SetValueSetting(Variant::fromDateTime(leapDay + 0.75));
    // Write, read and file spell section and key in three ways: the match ignores case, and the
    // file keeps its own spelling.
    auto *write = AddWrite(Path("shop.ini"), "EXPORT", "stamp", TWriteIniAction::iwString, QString());
    auto *read = AddRead(Path("shop.ini"), "export", "STAMP", TReadIniAction::irString);
    for (const WriteCase &c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        writeBytes(Path("shop.ini"), sharedIni);
        write->WriteMode = c.writeMode;
        write->Value = c.value;
        read->ReadMode = c.readMode;
        RunScript();
        ASSERT_EQ(script.Status(), esSuccess) << Errors().join(u'|').toStdString();
        // One replaced value is the whole difference allowed: the byte order mark, comments, CR LF
        // ends and the spaces in "Kept = yes" must stay.
        QByteArray expected = sharedIni;
        expected.replace("Stamp=old", "Stamp=" + c.storedAs);
        EXPECT_EQ(readBytes(Path("shop.ini")), expected);
        EXPECT_EQ(read->Value(), c.readBack);
    }
}

TEST_F(IniActions, NumbersAndDatesFollowTheRegionalSettings)
{
    // Replaces the fixture's settings for the rest of the test. 1234.5 is then written as 1234,5,
    // and the read gets the number back because it follows the same settings.
    RegionalScope comma(CommaRegionalSettings());
    Add<TVariableAction>(script, "Amount")->SetValueSetting(Variant(1234.5));
    const double christmasEve = DateTimeCodec::encodeDate(2024, 12, 24);
    Add<TVariableAction>(script, "Day")->SetValueSetting(Variant::fromDateTime(christmasEve));
    auto *writeAmount = AddWrite(Path("r.ini"), "S", "Amount", TWriteIniAction::iwInteger, "%Amount.Value%");
    // The file does not exist yet: the first write creates it with its section, and this one adds
    // its key below, with plain LF ends.
    auto *writeDay = AddWrite(Path("r.ini"), "S", "Day", TWriteIniAction::iwDate, "%Day.Value%", "WriteDay");
    auto *read = AddRead(Path("r.ini"), "S", "Amount", TReadIniAction::irInteger);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(readBytes(Path("r.ini")), "[S]\nAmount=1234,5\nDay=12/24/2024\n");
    EXPECT_EQ(read->Value(), Variant(1234.5));
    // A point is no decimal separator here: the value does not read.
    writeAmount->SetEnabled(false);
    // With both writes off, the next run leaves the bytes set below for the read.
    writeDay->SetEnabled(false);
    writeBytes(Path("r.ini"), "[S]\nAmount=1234.5\n");
    RunScript();
    EXPECT_EQ(read->Value(), Variant(0.0));
}

TEST_F(IniActions, AValueThatDoesNotConvertFailsTheWriteAndLeavesTheFile)
{
    writeBytes(Path("shop.ini"), sharedIni);
    // A date that cannot be parsed stops the script with one error and must not cost the old
    // value; a partly written file would fail the byte comparison.
    AddWrite(Path("shop.ini"), "Export", "Stamp", TWriteIniAction::iwDate, "next week");
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    ASSERT_EQ(Errors().size(), 1);
    EXPECT_EQ(readBytes(Path("shop.ini")), sharedIni);
}

TEST_F(IniActions, ANameWithoutAFullPathIsAFileInTheProductDataFolder)
{
    // Created before the run, because that is when the bare name is resolved. Its path is joined
    // to the file name without a slash, so it has to end in one.
    DataFolderGuard data;
    AddWrite("shop.ini", "Main", "Key", TWriteIniAction::iwString, "value");
    auto *read = AddRead("shop.ini", "Main", "Key", TReadIniAction::irString);
    RunScript();
    ASSERT_EQ(script.Status(), esSuccess);
    EXPECT_EQ(readBytes(data.path() + "shop.ini"), "[Main]\nKey=value\n");
    EXPECT_EQ(read->Value(), Variant("value"));
}

TEST_F(IniActions, WriteLogsTheValueAndReadLogsTheResult)
{
    // The write logs its value as the text True, although bool mode stores 1 in the file.
    AddWrite(Path("log.ini"), "Main", "Key", TWriteIniAction::iwBool, "True");
    AddRead(Path("log.ini"), "Main", "Key", TReadIniAction::irBool);
    RunScript();
    EXPECT_EQ(log.Texts(mtActionExecuted), (QStringList{"Write: write True to ini", "Read: read ini returns True"}));
}

TEST_F(IniActions, AssignResultToKeepsOrHandsOnTheValue)
{
    struct AssignCase
    {
        QString target;
        Variant ownValue;
        Variant variableValue;
        QString error;
    };
    // An empty target and "this" keep the value in the read action. That word is matched by exact
    // case, so "This" is looked up as an action and fails. Action names ignore case: "var" finds
    // Var, and the value goes there, leaving the read action empty. Db is found but takes no
    // value.
    const AssignCase cases[] = {
        {"", Variant("v"), Variant("start"), {}},
        {"this", Variant("v"), Variant("start"), {}},
        {"This", Variant(), Variant("start"), "Action This not found"},
        {"var", Variant(), Variant("v"), {}},
        {"Db", Variant(), Variant("start"), "Action Db cannot hold result"},
    };
    writeBytes(Path("a.ini"), "[Main]\nKey=v\n");
    for (const AssignCase &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        // A new script keeps one case's error and values out of the next. PrepareForRun comes
        // after the last action is set up and before Run.
        TJuxtornScript fresh;
        fresh.SetWaitForExecute(true);
        auto *variable = AddAction<TVariableAction>(fresh, fresh, "Var");
        variable->SetValueSetting(Variant("start"));
        // Disabled, so it does not run, but it can still be found by name as a target.
        AddAction<TDbTableAction>(fresh, fresh, "Db")->SetEnabled(false);
        auto *read = AddAction<TReadIniAction>(fresh, fresh, "Read");
        read->FileName = Path("a.ini");
        read->Section = "Main";
        read->Key = "Key";
        read->AssignResultTo = c.target;
        fresh.PrepareForRun();
        fresh.Run();
        EXPECT_EQ(read->Value(), c.ownValue);
        EXPECT_EQ(variable->RuntimeValue(), c.variableValue);
        EXPECT_EQ(fresh.Status(), c.error.isEmpty() ? esSuccess : esException);
        if (!c.error.isEmpty()) {
            EXPECT_EQ(fresh.ErrorMessage(), "Read - " + c.error);
        }
    }
}

TEST_F(IniActions, RenamesAndReferencesCoverEveryTemplateAndTheTarget)
{
    // No action named Cfg is added and the script is not run: references and renaming work on the
    // texts of the fields, both inside templates such as %Cfg.Dir% and on the bare name in
    // AssignResultTo.
    auto *read = AddRead("%Cfg.Dir%/a.ini", "%Cfg.Section%", "%Cfg.Key%", TReadIniAction::irString);
    read->AssignResultTo = "Cfg";
    auto *write = AddWrite("%Cfg.Dir%/a.ini", "%Cfg.Section%", "%Cfg.Key%", TWriteIniAction::iwString, "%Cfg.Value%");
    EXPECT_TRUE(read->References("Cfg"));
    EXPECT_TRUE(write->References("Cfg"));
    script.RenameAction("Cfg", "Conf");
    EXPECT_EQ(read->FileName, "%Conf.Dir%/a.ini");
    EXPECT_EQ(read->Section, "%Conf.Section%");
    EXPECT_EQ(read->Key, "%Conf.Key%");
    EXPECT_EQ(read->AssignResultTo, "Conf");
    EXPECT_EQ(write->FileName, "%Conf.Dir%/a.ini");
    EXPECT_EQ(write->Value, "%Conf.Value%");
    EXPECT_FALSE(write->References("Cfg"));
}

// Settings files.

namespace {

struct SettingsCase
{
    const char *what;
    QByteArray bytes;
};

// Little-endian UTF-16 led by the bytes FF FE, from which a reader can tell the encoding.
QByteArray utf16WithMark(const QString &text)
{
    QStringEncoder encoder(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    return encoder.encode(text);
}

} // namespace

TEST_F(IniActions, SettingsFilesReadInEveryEncodingAndTheFirstNameWins)
{
    // Host occurs twice in different case, and the last line has no equals sign. In the
    // Windows-1252 case the accented letter is the single byte E9, which is not valid UTF-8 before
    // a dot, so a reader that assumed UTF-8 would spoil it.
    const QString text = QStringLiteral("Host=caf\u00E9.example\r\nPORT=21\r\nhost=second\r\nno pair here\r\n");
    const SettingsCase cases[] = {
        {"UTF-8 with mark", QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8()},
        {"UTF-16 with mark", utf16WithMark(text)},
        {"Windows-1252", text.toLatin1()},
    };
    auto *settings = Add<TSettingsFileAction>(script, "Settings");
    settings->FileName = Path("app.settings");
    for (const SettingsCase &c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(Path("app.settings"), c.bytes);
        RunScript();
        ASSERT_EQ(script.Status(), esSuccess);
        // Lookup ignores case: port finds PORT, and Host gives the first entry, not "second".
        EXPECT_EQ(script.GetVarText("%Settings.Host%:%Settings.port%", nfaException), "caf\u00E9.example:21");
        EXPECT_EQ(settings->GetValue("missing", false), Variant(QString()));
    }
    QStringList names;
    settings->GetVariables(names);
    // The list keeps file order and spelling and includes the later host, whose value the lookup
    // does not give; the line without a pair is left out.
    EXPECT_EQ(names, (QStringList{"Settings.Host", "Settings.PORT", "Settings.host"}));
    EXPECT_EQ(log.Texts(mtActionExecuted).last(), "Settings: loaded settings from " + Path("app.settings"));
}

TEST_F(IniActions, SettingsAreEmptyBeforeTheFirstRunAndAfterAFailedOne)
{
    auto *settings = Add<TSettingsFileAction>(script, "Settings");
    settings->FileName = Path("app.settings");
    // Asking before a run is no error and gives empty text, as for an unknown name.
    EXPECT_EQ(settings->GetValue("Host", false), Variant(QString()));
    writeBytes(Path("app.settings"), "Host=example\n");
    RunScript();
    EXPECT_EQ(settings->GetValue("Host", false), Variant("example"));
    // The rerun must drop the value loaded before, or a stale Host would hide that the file is
    // gone. Unlike a missing ini file, a missing settings file raises an error.
    QFile::remove(Path("app.settings"));
    RunScript();
    EXPECT_EQ(script.Status(), esException);
    EXPECT_EQ(Errors(), QStringList{"Settings: Settings file " + Path("app.settings") + " does not exist"});
    EXPECT_EQ(settings->GetValue("Host", false), Variant(QString()));
}
