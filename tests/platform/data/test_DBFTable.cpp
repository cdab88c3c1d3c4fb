/*
 * Exercises TDBFTable on files in a temporary directory. Tables come either from create, which
 * goes through FieldDefs and CreateTable, or as bytes built by DbfTestFiles, which can also hold
 * damage and foreign layouts. The tests open them, append, edit, sort or pack, and then look at
 * field values or at the file's raw bytes. The offsets in those byte checks follow the layout: 32
 * header bytes, 32 for each column, one terminator, then records that each begin with a one-byte
 * deletion flag.
 */
#include "tests/platform/data/DbfTestFiles.h"

#include "core/support/CodePage.h"
#include "core/values/DateTimeCodec.h"
#include "platform/data/DataTexts.h"
#include "platform/data/EDBFException.h"
#include "platform/data/TDBFTable.h"
#include "tests/support/RegionalScope.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace DbfTestFiles;

namespace {

class DBFTableTest : public ::testing::Test
{
protected:
    QString path(const QString &name) const { return dir.filePath(name); }

    // A table of the given columns created through CreateTable.
    QString create(const QString &name, const QList<TFieldDef> &defs)
    {
        TDBFTable table;
        table.SetTableName(path(name));
        for (const TFieldDef &def : defs)
            table.FieldDefs().Add(def.Name, def.DataType, def.Size);
        table.CreateTable();
        return path(name);
    }

    // The name is set before Open because an open table refuses another one. The mode is set on
    // each call, so a table used again does not keep its earlier mode by accident.
    void open(TDBFTable &table, const QString &file, TDbfMode mode = dbfNormal)
    {
        table.SetTableName(file);
        table.SetDbfMode(mode);
        table.Open();
    }

    // Values go to the columns from the first on. A shorter list leaves the remaining columns
    // unset, which must not be more than the table has.
    void append(TDBFTable &table, const QList<Variant> &values)
    {
        table.Append();
        for (int i = 0; i < values.size(); ++i)
            table.Fields(i)->SetValue(values[i]);
        table.Post();
    }

    // Returns the message of the Exception that the action raises, or a fixed text that equals no
    // expected message, so that a single comparison checks both that it failed and why. Exceptions
    // of other types pass through and fail the test.
    QString message(const std::function<void()> &action)
    {
        try {
            action();
        } catch (const Exception &e) {
            return e.message();
        }
        return QStringLiteral("(nothing raised)");
    }

    // A new fixture is made for each test, so file names need to differ only within one test.
    QTemporaryDir dir;
};

// One row of every type and one of Nulls, in both modes, read back after
// the table is closed and opened again.
TEST_F(DBFTableTest, EveryTypeAndNullSurviveCreateAppendAndReopen)
{
    // The modes pad text differently, normal with spaces and extended with zero bytes, so values
    // and Nulls must survive both.
    for (const TDbfMode mode : {dbfNormal, dbfExtended}) {
        const QString file = create(QStringLiteral("all%1.dbf").arg(int(mode)),
                                    {{"NAME", ftString, 12}, {"WIDE", ftWideString, 5},
                                     {"SMALL", ftSmallint}, {"COUNT", ftInteger}, {"PRICE", ftFloat},
                                     {"AMOUNT", ftCurrency}, {"DAY", ftDate}, {"AT", ftTime},
                                     {"STAMP", ftDateTime}, {"OK", ftBoolean}, {"NOTES", ftMemo}});
        const double day = DateTimeCodec::encodeDate(2020, 11, 18);
        const double at = DateTimeCodec::encodeTime(15, 30, 5, 0);
        {
            TDBFTable table;
            open(table, file, mode);
            append(table, {"Åsa Öberg", "Ωmega", 42, -123456, 3.25, Variant(Currency::fromText(u"12.3456")),
                           Variant::fromDateTime(day), Variant::fromDateTime(at),
                           Variant::fromDateTime(day + at), true, "line 1\r\nline 2"});
            // Eleven Nulls, one for each column.
            append(table, QList<Variant>(11, Variant::null()));
            table.Close();
        }
        // A new object reads the file, so nothing remembered from writing can stand in for what
        // was stored.
        TDBFTable table;
        open(table, file, mode);
        ASSERT_EQ(table.RecordCount(), 2);
        // WIDE, AT and STAMP are all stored as "C" columns; the sub-type byte, 3, 1 and 2 in turn,
        // gives them back their types.
        EXPECT_EQ(table.FieldDefs().Items(1).DataType, ftWideString);
        EXPECT_EQ(table.FieldDefs().Items(3).DataType, ftInteger);
        EXPECT_EQ(table.FieldDefs().Items(4).DataType, ftFloat);
        EXPECT_EQ(table.FieldDefs().Items(7).DataType, ftTime);
        EXPECT_EQ(table.FieldDefs().Items(8).DataType, ftDateTime);
        EXPECT_EQ(table.FieldDefs().Items(10).DataType, ftMemo);
        EXPECT_EQ(table.Fields(0)->Value(), Variant("Åsa Öberg"));
        EXPECT_EQ(table.Fields(1)->Value(), Variant("Ωmega"));
        EXPECT_EQ(table.Fields(2)->AsInteger(), 42);
        EXPECT_EQ(table.Fields(3)->AsInteger(), -123456);
        EXPECT_DOUBLE_EQ(table.Fields(4)->AsFloat(), 3.25);
        // A currency column has four decimals, so 12.3456 is kept whole.
        EXPECT_DOUBLE_EQ(table.Fields(5)->AsFloat(), 12.3456);
        EXPECT_EQ(table.Fields(6)->Value(), Variant::fromDateTime(day));
        EXPECT_EQ(table.Fields(7)->Value(), Variant::fromDateTime(at));
        EXPECT_EQ(table.Fields(8)->Value(), Variant::fromDateTime(day + at));
        EXPECT_EQ(table.Fields(9)->Value(), Variant(true));
        EXPECT_EQ(table.Fields(10)->Value(), Variant("line 1\r\nline 2"));
        table.Next();
        for (int i = 0; i < table.FieldCount(); ++i)
            EXPECT_TRUE(table.Fields(i)->Value().isNull()) << i << " in mode " << int(mode);
    }
}

// Checks the bytes of a new table without records, and of the memo file made beside it, against
// the format.
TEST_F(DBFTableTest, CreatedFileHasTheHeaderDescriptorsAndWidthsOfTheFormat)
{
    const QString file = create(QStringLiteral("layout.dbf"),
                                {{"a_very_long_name", ftString, 7}, {"N", ftAutoInc}, {"W", ftWord},
                                 {"I", ftInteger}, {"F", ftFloat}, {"C", ftCurrency}, {"T", ftTime},
                                 {"DT", ftDateTime}, {"WS", ftWideString, 10}, {"M", ftMemo}});
    const QByteArray bytes = Read(file);
    ASSERT_GE(bytes.size(), 32 + 10 * 32 + 2);
    // The memo column makes this the dBase IV version byte for a table with memos.
    EXPECT_EQ(uchar(bytes[0]), 0x8B);
    EXPECT_EQ(bytes.mid(4, 4), QByteArray(4, '\0'));
    // Lengths are stored low byte first: 32 + 320 + 1 = 353 is 0x0161, held as 0x61 0x01.
    EXPECT_EQ(uchar(bytes[8]) | (uchar(bytes[9]) << 8), 32 * 10 + 33);
    // The deletion flag and the ten column widths, 125 bytes in all.
    EXPECT_EQ(uchar(bytes[10]) | (uchar(bytes[11]) << 8), 1 + 7 + 10 + 6 + 11 + 20 + 20 + 6 + 14 + 20 + 10);
    EXPECT_EQ(uchar(bytes[30]), 4);
    struct Expected
    {
        const char *name;
        char type;
        int length, decimals, subType;
    };
    // Names become upper case and are cut to ten characters, as the eleventh byte of the name is
    // its closing zero. Time, date-time and wide text are "C" columns with a sub-type, and ten
    // wide characters take 20 bytes.
    const Expected expected[] = {{"A_VERY_LON", 'C', 7, 0, 0}, {"N", 'N', 10, 0, 0},  {"W", 'N', 6, 0, 0},
                                 {"I", 'N', 11, 0, 0},         {"F", 'N', 20, 6, 0},  {"C", 'N', 20, 4, 0},
                                 {"T", 'C', 6, 0, 1},          {"DT", 'C', 14, 0, 2}, {"WS", 'C', 20, 0, 3},
                                 {"M", 'M', 10, 0, 0}};
    for (int i = 0; i < 10; ++i) {
        const QByteArray d = bytes.mid(32 + 32 * i, 32);
        // Going through constData() stops at the first zero byte, which drops the padding after
        // the name.
        EXPECT_EQ(QByteArray(d.constData()), QByteArray(expected[i].name)) << i;
        EXPECT_EQ(d[11], expected[i].type) << i;
        EXPECT_EQ(uchar(d[16]), expected[i].length) << i;
        EXPECT_EQ(uchar(d[17]), expected[i].decimals) << i;
        EXPECT_EQ(uchar(d[24]), expected[i].subType) << i;
    }
    // Without records the end mark follows the descriptors' terminator at once.
    EXPECT_EQ(bytes.mid(32 + 320), QByteArray("\r\x1A"));
    const QByteArray memo = Read(path(QStringLiteral("layout.dbt")));
    // A memo file without memos is just its header block.
    ASSERT_EQ(memo.size(), 512);
    // These bytes hold the number of the next free block. It is 0 in a new file and becomes 2 once
    // a first memo has filled block 1.
    EXPECT_EQ(memo.left(4), QByteArray(4, '\0'));
    EXPECT_EQ(QByteArray(memo.constData() + 8), QByteArray("layout"));
    // The block length, low byte first: 0x00 0x02 is 512.
    EXPECT_EQ(uchar(memo[20]) | (uchar(memo[21]) << 8), 512);
}

// Both refusals come from CreateTable, and the same object is used for the second after its
// definitions are cleared.
TEST_F(DBFTableTest, UnsupportedCreateTypeAndTooWideColumnAreRefused)
{
    TDBFTable table;
    table.SetTableName(path(QStringLiteral("bad.dbf")));
    table.FieldDefs().Add(QStringLiteral("B"), ftBlob);
    EXPECT_EQ(message([&] { table.CreateTable(); }),
              DataTexts::DbfCreateUnsupported.arg(QStringLiteral("ftBlob")));
    table.FieldDefs().Clear();
    table.FieldDefs().Add(QStringLiteral("W"), ftWideString, 200);
    // Each wide character takes two bytes, so 200 need 400, while the descriptor's one-byte length
    // ends at 255.
    EXPECT_EQ(message([&] { table.CreateTable(); }), DataTexts::DbfColumnTooWide.arg("W").arg(400));
}

// The stored forms of every column type, as the file holds them.
TEST_F(DBFTableTest, ValuesAreStoredInTheFormatsTextForms)
{
    // With a comma as the decimal separator the file must still get a point, as in 1234.500000.
    RegionalScope comma(CommaRegionalSettings());
    const QString file = create(QStringLiteral("forms.dbf"),
                                {{"S", ftString, 4}, {"I", ftInteger}, {"F", ftFloat}, {"D", ftDate},
                                 {"T", ftTime}, {"DT", ftDateTime}, {"L", ftBoolean}, {"W", ftWideString, 2}});
    TDBFTable table;
    open(table, file);
    append(table, {"ab", -7, 1234.5, Variant::fromDateTime(DateTimeCodec::encodeDate(2020, 11, 18)),
                   Variant::fromDateTime(DateTimeCodec::encodeTime(9, 5, 3, 0)), Variant::fromDateTime(0),
                   false, "é"});
    table.Close();
    const QByteArray bytes = Read(file);
    // Eight columns put the first record at 32 × 9 + 1; its length is the flag and the eight
    // widths.
    const QByteArray record = bytes.mid(32 * 9 + 1, 1 + 4 + 11 + 20 + 8 + 6 + 14 + 1 + 4);
    // Text is filled up on the right and numbers on the left, so -7 has nine spaces before it.
    // Date-time 0 is stored as fourteen zeros, and "é" as the UTF-16 bytes 0xE9 0x00, low byte
    // first, followed by spaces.
    EXPECT_EQ(record, QByteArray(" ab           -7         1234.50000020201118090503") + QByteArray(14, '0')
                          + QByteArray("F\xE9\0  ", 5));
    EXPECT_EQ(bytes.right(1), QByteArray("\x1A"));
}

TEST_F(DBFTableTest, ExtendedModePadsTextWithZeroBytes)
{
    const QString file = create(QStringLiteral("ext.dbf"), {{"S", ftString, 4}});
    TDBFTable table;
    open(table, file, dbfExtended);
    append(table, {"ab"});
    table.Close();
    // One column puts the first record at 32 + 33. The flag is still a space; only the text is
    // filled with zero bytes.
    EXPECT_EQ(Read(file).mid(32 + 33, 5), QByteArray(" ab\0\0", 5));
}

// A number wider than its column changes no byte of the record: the post
// fails, naming the column.
TEST_F(DBFTableTest, NumberWiderThanItsColumnIsRefusedNamingIt)
{
    const QString file = path(QStringLiteral("narrow.dbf"));
    Write(file, Table(3, {{"A", 'C', 2}, {"N", 'N', 3}, {"Z", 'C', 2}}, {"xx  1yy"}));
    TDBFTable table;
    open(table, file);
    table.Edit();
    table.FieldByName("N")->SetValue(12345);
    EXPECT_EQ(message([&] { table.Post(); }), DataTexts::DbfNumberTooWide.arg("12345", "N").arg(3));
    // The refused Post leaves the edit open, so it is dropped before the table is closed.
    table.Cancel();
    table.Close();
    // Three columns put the record at 32 × 4 + 1: the flag, "xx", "  1" and "yy", all as they were
    // written.
    EXPECT_EQ(Read(file).mid(32 * 4 + 1, 8), QByteArray(" xx  1yy"));
}

// The message names the column and the first character that does not fit, in text and memo columns
// alike.
TEST_F(DBFTableTest, CharacterOutsideTheCodePageIsRefusedNamingTheColumn)
{
    const QString file = create(QStringLiteral("cp.dbf"), {{"CITY", ftString, 10}, {"NOTE", ftMemo}});
    TDBFTable table;
    open(table, file);
    table.Append();
    table.Fields(0)->SetValue("Łódź");
    EXPECT_EQ(message([&] { table.Post(); }),
              DataTexts::DbfNotInCodePage.arg("CITY", "Ł", QString::fromLatin1(CodePage::legacy())));
    // The row is still being appended after the refusal, so new values go into the same row. The
    // "ó" of "Kraków" is in the code page, so the next Post gets past CITY and stops at NOTE.
    table.Fields(0)->SetValue("Kraków");
    table.Fields(1)->SetValue("Ωmega");
    EXPECT_EQ(message([&] { table.Post(); }),
              DataTexts::DbfNotInCodePage.arg("NOTE", "Ω", QString::fromLatin1(CodePage::legacy())));
    table.Cancel();
    // Neither refused Post may have left a record behind.
    EXPECT_EQ(table.RecordCount(), 0);
}

TEST_F(DBFTableTest, TextColumnsUseTheLegacyCodePage)
{
    // The legacy code page is a setting of the whole process, so the old one is kept and put back
    // for the tests that follow.
    const QByteArray saved = CodePage::legacy();
    CodePage::setLegacy("CP850");
    const QString file = path(QStringLiteral("oem.dbf"));
    // In code page 850 the bytes 0x8E, 0x99 and 0x81 are "Ä", "Ö" and "ü". Table fills the two
    // bytes left in the column with spaces, which reading drops.
    Write(file, Table(3, {{"NAME", 'C', 6}}, {QByteArray("\x8E\x99 \x81", 4)}));
    TDBFTable table;
    open(table, file);
    EXPECT_EQ(table.Fields(0)->Value(), Variant("ÄÖ ü"));
    table.Close();
    CodePage::setLegacy(saved);
}

// One column's description, its stored bytes and the value they must read as; each becomes a table
// of one column and one record. For "C" columns a subType of 1 means a time, 2 a date-time and 3
// wide text.
struct ReadCase
{
    char type;
    int length;
    int decimals;
    int subType;
    QByteArray stored;
    Variant expected;
};

// Reading each kind of column, whatever the regional settings.
TEST_F(DBFTableTest, ColumnTextsReadAsValues)
{
    // A decimal comma in the settings must not keep "-1.50" from being read.
    RegionalScope comma(CommaRegionalSettings());
    const double nov18 = DateTimeCodec::encodeDate(2020, 11, 18);
    // Content that makes no value reads as Null and raises nothing: "4x2", month 13, a "?" in a
    // logical column. 18991230 is Null too, being day 0. Plain text ends at a zero byte and loses
    // spaces and control characters at its end. In wide text the two trailing spaces form the
    // single unit 0x2020, which must count as padding and not as a character.
    const ReadCase cases[] = {
        {'D', 8, 0, 0, "        ", Variant::null()},
        {'D', 8, 0, 0, "20201118", Variant::fromDateTime(nov18)},
        {'D', 8, 0, 0, "18991230", Variant::null()},
        {'D', 8, 0, 0, "20201332", Variant::null()},
        {'L', 1, 0, 0, "?", Variant::null()},
        {'L', 1, 0, 0, " ", Variant::null()},
        {'L', 1, 0, 0, "T", Variant(true)},
        {'L', 1, 0, 0, "Y", Variant(true)},
        {'L', 1, 0, 0, "S", Variant(true)},
        {'L', 1, 0, 0, "F", Variant(false)},
        {'L', 1, 0, 0, "N", Variant(false)},
        {'N', 6, 0, 0, "   -42", Variant(-42)},
        {'N', 6, 0, 0, "  4x2 ", Variant::null()},
        {'N', 12, 0, 0, " 12345678901", Variant(12345678901LL)},
        {'N', 8, 2, 0, "   -1.50", Variant(-1.5)},
        {'F', 8, 2, 0, "    2.25", Variant(2.25)},
        {'N', 8, 2, 0, "        ", Variant::null()},
        {'C', 6, 0, 1, "235959", Variant::fromDateTime(DateTimeCodec::encodeTime(23, 59, 59, 0))},
        {'C', 14, 0, 2, "20201118010203",
         Variant::fromDateTime(nov18 + DateTimeCodec::encodeTime(1, 2, 3, 0))},
        {'C', 14, 0, 2, "00000000000000", Variant::null()},
        {'C', 5, 0, 0, "ab \x01 ", Variant("ab")},
        {'C', 5, 0, 0, QByteArray("a\0b  ", 5), Variant("a")},
        {'C', 5, 0, 0, "     ", Variant::null()},
        {'C', 6, 0, 3, QByteArray("h\0i\0  ", 6), Variant("hi")},
        {'C', 6, 0, 3, QByteArray("h\0i\0\0\0", 6), Variant("hi")},
    };
    int n = 0;
    for (const ReadCase &c : cases) {
        const QString file = path(QStringLiteral("read%1.dbf").arg(n++));
        // Table writes the bytes as given, so forms can be tested that TDBFTable would not store
        // itself.
        Write(file, Table(3, {{"V", c.type, c.length, c.decimals, c.subType}}, {c.stored}));
        TDBFTable table;
        open(table, file);
        EXPECT_EQ(table.Fields(0)->Value(), c.expected) << c.type << " " << c.stored.toStdString();
    }
}

// A wide-text column of 20 bytes holds at most 10 characters.
TEST_F(DBFTableTest, WideTextIsCutToHalfItsBytes)
{
    const QString file = create(QStringLiteral("wide.dbf"), {{"W", ftWideString, 10}});
    TDBFTable table;
    open(table, file);
    append(table, {"abcdefghijklmnop"});
    // The cut raises nothing, and the current row shows it right after the Post, without
    // reopening.
    EXPECT_EQ(table.Fields(0)->Value(), Variant("abcdefghij"));
}

// Both names end up the same, so the columns are reached by index.
TEST_F(DBFTableTest, TenCharacterNameReadsElevenIsWrittenWithTen)
{
    const QString file = create(QStringLiteral("names.dbf"), {{"abcdefghij", ftInteger}, {"ABCDEFGHIJK", ftInteger}});
    TDBFTable table;
    open(table, file);
    EXPECT_EQ(table.Fields(0)->FieldName(), QStringLiteral("ABCDEFGHIJ"));
    EXPECT_EQ(table.Fields(1)->FieldName(), QStringLiteral("ABCDEFGHIJ"));
    // Offsets do not count the deletion flag: the first integer column takes bytes 0 to 10, so the
    // second starts at 11.
    EXPECT_EQ(table.DBFFields().Items(1).Offset(), 11);
}

// The messages of tables that cannot be opened.
TEST_F(DBFTableTest, TablesThatCannotOpenSayWhy)
{
    // One table object goes through all four failures. Each failed Open must leave it closed, or
    // the next SetTableName would be refused.
    const QString missing = path(QStringLiteral("missing.dbf"));
    TDBFTable table;
    table.SetTableName(missing);
    EXPECT_EQ(message([&] { table.Open(); }), DataTexts::DbfFileNotFound.arg(missing));

    const QString noFields = path(QStringLiteral("nofields.dbf"));
    Write(noFields, Table(3, {}, {}));
    table.SetTableName(noFields);
    EXPECT_EQ(message([&] { table.Open(); }), DataTexts::DbfNoFields);

    const QString longName = path(QStringLiteral("longname.dbf"));
    QByteArray bytes = Table(3, {{"ABCDEFGHIJ", 'C', 1}}, {});
    // Byte 10 is the last of the eleven bytes for the name and normally its closing zero. With a
    // letter there the name has no end, and the message shows all eleven characters.
    bytes[32 + 10] = 'K'; // no zero byte before the type
    Write(longName, bytes);
    table.SetTableName(longName);
    EXPECT_EQ(message([&] { table.Open(); }), DataTexts::DbfNameTooLong.arg("ABCDEFGHIJK"));

    const QString unknown = path(QStringLiteral("unknown.dbf"));
    Write(unknown, Table(3, {{"X", 'Q', 1}}, {}));
    table.SetTableName(unknown);
    EXPECT_EQ(message([&] { table.Open(); }), DataTexts::DbfUnsupportedType.arg("Q"));
    EXPECT_FALSE(table.Active());
}

// Lengths that a damaged file states are checked against its size.
TEST_F(DBFTableTest, DamagedTablesRaiseInsteadOfReadingPastTheirEnd)
{
    // A kind of damage: apply changes the bytes of a good table in place, and what names it in a
    // failure.
    struct Damage
    {
        const char *what;
        std::function<void(QByteArray &)> apply;
    };
    // The good table has a 65-byte header, two records of 5 bytes and an end mark, 76 bytes in
    // all. A count of 200 would need 1,000 bytes of records, and 0x80 in byte 7, the count's
    // highest, makes it negative. 0x7F in byte 9 makes the header 32,577 bytes long. Cutting four
    // bytes takes the end mark and three letters of "efgh".
    const Damage damages[] = {
        {"too many records", [](QByteArray &b) { b[4] = char(200); }},
        {"negative count", [](QByteArray &b) { b[7] = char(0x80); }},
        {"header beyond the file", [](QByteArray &b) { b[9] = char(0x7F); }},
        {"cut short", [](QByteArray &b) { b.truncate(20); }},
        {"last record cut", [](QByteArray &b) { b.chop(4); }},
    };
    for (const Damage &damage : damages) {
        // Built anew for each case, so one damage does not carry over to the next.
        QByteArray bytes = Table(3, {{"A", 'C', 4}}, {"abcd", "efgh"});
        damage.apply(bytes);
        const QString file = path(QStringLiteral("damaged.dbf"));
        Write(file, bytes);
        TDBFTable table;
        table.SetTableName(file);
        try {
            table.Open();
            // Records the failure and lets the loop go on to the other kinds of damage. An
            // exception other than EDBFException is not caught and fails the test.
            ADD_FAILURE() << damage.what << ": opened";
        } catch (const EDBFException &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("is damaged"))) << damage.what;
        }
    }
}

// The descriptors end at 0x0D even when HeaderSize leaves room after it
// (as tables with a back link do).
TEST_F(DBFTableTest, DescriptorsEndAtTheTerminator)
{
    QByteArray bytes = Table(3, {{"A", 'C', 2}}, {});
    // Takes off the end mark so that the extra header room can follow the terminator directly; the
    // record and a new end mark are added after it.
    bytes.chop(1);
    bytes += QByteArray(263, '\0');
    // 328 bytes, stored as 0x48 0x01. The record count in byte 4 has to be set as well, as the
    // table was built without records.
    const int headerSize = 32 + 32 + 1 + 263;
    bytes[8] = char(headerSize & 0xFF);
    bytes[9] = char(headerSize >> 8);
    bytes[4] = 1;
    bytes += " ok\x1A";
    const QString file = path(QStringLiteral("backlink.dbf"));
    Write(file, bytes);
    TDBFTable table;
    open(table, file);
    // Going by the header length alone, (328 - 33) / 32 would make nine columns of the zero bytes.
    EXPECT_EQ(table.FieldCount(), 1);
    EXPECT_EQ(table.Fields(0)->Value(), Variant("ok"));
}

// Deleted rows: hidden in both modes; counted only in the normal mode.
TEST_F(DBFTableTest, DeletedRowsAreHiddenAndCountedByMode)
{
    struct Case
    {
        TDbfMode mode;
        int count;
        int deletedCount;
    };
    // Of four rows two get deleted. Normal mode counts all four and reports none as deleted;
    // extended mode counts two and two.
    for (const Case &c : {Case{dbfNormal, 4, 0}, Case{dbfExtended, 2, 2}}) {
        const QString file = create(QStringLiteral("del%1.dbf").arg(int(c.mode)), {{"N", ftInteger}});
        TDBFTable table;
        open(table, file, c.mode);
        for (int i = 1; i <= 4; ++i)
            append(table, {i});
        table.SetRecNo(2);
        table.Delete();
        // After a deletion the table stands on the next row that is shown.
        EXPECT_EQ(table.Fields(0)->AsInteger(), 3);
        // Extended mode numbers only the rows not deleted, so with 2 gone the value 4 is row 3
        // there, while normal mode still numbers it 4.
        table.SetRecNo(c.mode == dbfNormal ? 4 : 3);
        table.Delete();
        EXPECT_EQ(Rows(table), (QStringList{"1", "3"}));
        EXPECT_EQ(table.RecordCount(), c.count);
        EXPECT_EQ(table.DeletedCount(), c.deletedCount);
        table.SetShowDeleted(true);
        // Deleting has only flagged the rows, so all four can be shown again.
        EXPECT_EQ(Rows(table), (QStringList{"1", "2", "3", "4"}));
        table.Close();
        open(table, file, c.mode);
        EXPECT_EQ(table.RecordCount(), c.count);
        // The first record starts at 65 and each takes 1 + 11 bytes, so this is the second
        // record's deletion flag.
        EXPECT_EQ(Read(file).mid(32 + 33 + 12, 1), QByteArray("*"));
    }
}

TEST_F(DBFTableTest, RowNumbersWithAndWithoutTrueRecNo)
{
    const QString file = create(QStringLiteral("recno.dbf"), {{"N", ftInteger}});
    TDBFTable table;
    open(table, file);
    for (int i = 1; i <= 5; ++i)
        append(table, {i});
    table.SetRecNo(2);
    table.Delete();
    table.SetRecNo(5);
    EXPECT_EQ(table.Fields(0)->AsInteger(), 5);
    // Without TrueRecNo the deleted row keeps its number, so the value 5 is still row 5.
    EXPECT_EQ(table.RecNo(), 5);
    table.SetTrueRecNo(true);
    // With TrueRecNo the rows count as 1, 3, 4, 5, which makes the last one number 4.
    EXPECT_EQ(table.RecNo(), 4);
    table.SetRecNo(0); // ignored
    table.SetRecNo(6); // ignored
    EXPECT_EQ(table.Fields(0)->AsInteger(), 5);
    table.SetRecNo(table.RecordCount());
    EXPECT_EQ(table.Fields(0)->AsInteger(), 5);
    table.Close();
    // Extended mode skips deleted rows in its numbering by itself, so the setting is turned off to
    // show that.
    table.SetTrueRecNo(false);
    open(table, file, dbfExtended);
    table.SetRecNo(2); // the second row that is not deleted
    EXPECT_EQ(table.Fields(0)->AsInteger(), 3);
}

TEST_F(DBFTableTest, PackingKeepsTheRowsNotDeletedByteForByte)
{
    const QString file = create(QStringLiteral("pack.dbf"), {{"S", ftString, 3}});
    {
        // The inner block ends the table's life before the file's bytes are read and packed.
        TDBFTable table;
        open(table, file, dbfExtended);
        for (const char *s : {"one", "two", "six"})
            append(table, {s});
        table.SetRecNo(2);
        table.Delete();
    }
    const QByteArray before = Read(file);
    TDBFTable table;
    table.SetTableName(file);
    // PackTable works from the table's name; the table is not opened first.
    table.PackTable();
    const QByteArray after = Read(file);
    // The descriptors and the two kept records must be copied unchanged. In the header only bytes
    // 4, the record count, and 16 may differ.
    QByteArray expected = before.left(32 + 33) + " one six\x1A";
    expected[4] = 2;
    expected[16] = 0;
    EXPECT_EQ(after, expected);
    // The file pack.new must not stay behind beside the table.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("pack.new"))));

    TDBFTable nameless;
    EXPECT_EQ(message([&] { nameless.PackTable(); }), DataTexts::DbfNoTableName);
    nameless.SetTableName(path(QStringLiteral("none.dbf")));
    EXPECT_EQ(message([&] { nameless.PackTable(); }), DataTexts::DbfTableMissing.arg(path("none.dbf")));
}

// A new counter is the column's largest + 1: after the first rows were
// deleted and packed out, the row count + 1 would be a number in use.
TEST_F(DBFTableTest, AutoIncFollowsTheLargestValueAlsoAfterPacking)
{
    const QString file = create(QStringLiteral("auto.dbf"), {{"ID", ftAutoInc}, {"S", ftString, 3}});
    // Sets only S, so the ID it returns was given by the table.
    const auto appendRow = [&](TDBFTable &table) {
        table.Append();
        table.Fields(1)->SetValue("x");
        table.Post();
        return table.Fields(0)->AsInteger();
    };
    {
        TDBFTable table;
        // The file holds a counter as an ordinary "N" column, so its type is named in FieldDefs
        // before the table is opened.
        table.FieldDefs().Add(QStringLiteral("ID"), ftAutoInc);
        open(table, file);
        EXPECT_EQ(appendRow(table), 1);
        EXPECT_EQ(appendRow(table), 2);
        EXPECT_EQ(appendRow(table), 3);
        table.First();
        table.Delete();
        table.Close();
        table.PackTable();
    }
    TDBFTable table;
    table.FieldDefs().Add(QStringLiteral("ID"), ftAutoInc);
    open(table, file);
    EXPECT_EQ(table.FieldDefs().Items(0).DataType, ftAutoInc);
    EXPECT_TRUE(table.DBFFields().Items(0).AutoInc());
    // The rows 2 and 3 are left, so the next counter is 4, where the row count + 1 would give 3 a
    // second time.
    EXPECT_EQ(appendRow(table), 4);
}

// The length of a memo and the number of the next free block after it is written. Block 0 is the
// header and the first memo starts in block 1, so a memo of one block leaves 2.
struct MemoCase
{
    int size;
    quint32 nextBlock;
};

// A memo fills ceil((size + 8) / 512) blocks, so 504 bytes take one.
TEST_F(DBFTableTest, MemoBlocksAdvanceNextBlockByWhatTheyFill)
{
    // With the 8 bytes of the block header these make 511, 512 and 513 bytes; the last needs a
    // second block and moves the next free one to 3.
    for (const MemoCase &c : {MemoCase{503, 2}, MemoCase{504, 2}, MemoCase{505, 3}}) {
        const QString file = create(QStringLiteral("memo%1.dbf").arg(c.size), {{"M", ftMemo}});
        const QString memo(c.size, u'm');
        {
            TDBFTable table;
            open(table, file);
            append(table, {memo});
        }
        const QByteArray dbt = Read(path(QStringLiteral("memo%1.dbt").arg(c.size)));
        // Only the lowest byte is compared, which is enough for such small numbers.
        EXPECT_EQ(quint32(uchar(dbt[0])), c.nextBlock) << c.size;
        // The memo starts at byte 512 with a four-byte signature, then its length, header
        // included, low byte first: 505 + 8 = 513 is stored as 01 02 00 00.
        EXPECT_EQ(dbt.mid(512, 8), QByteArray("\xFF\xFF\x08\x00", 4) + char(c.size + 8 - 256 * ((c.size + 8) / 256))
                                       + char((c.size + 8) / 256) + QByteArray(2, '\0'));
        // The column holds the block number as ten digits with leading zeros.
        EXPECT_EQ(Read(file).mid(32 + 33 + 1, 10), QByteArray("0000000001"));
        TDBFTable table;
        open(table, file);
        EXPECT_EQ(table.Fields(0)->Value(), Variant(memo));
    }
}

TEST_F(DBFTableTest, EditedMemoIsAppendedAndAnEmptyOneClearsTheColumn)
{
    const QString file = create(QStringLiteral("edit.dbf"), {{"M", ftMemo}, {"N", ftInteger}});
    TDBFTable table;
    open(table, file);
    append(table, {"first", 1});
    table.Edit();
    table.Fields(1)->SetValue(2); // the memo is not written again
    table.Post();
    // Still 2: the next free block has not moved, so the Post wrote no second copy of the memo.
    EXPECT_EQ(Read(path("edit.dbt")).left(1), QByteArray("\x02"));
    table.Edit();
    table.Fields(0)->SetValue("second");
    table.Post();
    EXPECT_EQ(table.Fields(0)->Value(), Variant("second"));
    // The new text went to block 2 and not over the old one in block 1, so the next free block is
    // 3.
    EXPECT_EQ(Read(path("edit.dbt")).left(1), QByteArray("\x03"));
    table.Edit();
    table.Fields(0)->SetValue(Variant::null());
    table.Post();
    EXPECT_TRUE(table.Fields(0)->Value().isNull());
    // No edit is under way after the Post, and Cancel must then raise nothing.
    table.Cancel();
}

TEST_F(DBFTableTest, MemoWithoutMemoFileRaisesWhenRead)
{
    const QString file = path(QStringLiteral("lost.dbf"));
    // No memo file is written beside the table. The first record refers to block 1, the second
    // leaves its memo column blank.
    Write(file, Table(0x8B, {{"N", 'N', 2}, {"M", 'M', 10}}, {" 10000000001", " 2          "}));
    TDBFTable table;
    open(table, file);
    EXPECT_EQ(table.Fields(0)->AsInteger(), 1);
    // The table opens without its memo file and the other column can be read; the error comes when
    // the memo itself is asked for.
    EXPECT_EQ(message([&] { table.Fields(1)->Value(); }), DataTexts::DbfNoMemoFile.arg("M"));
    table.Next();
    // A blank column refers to no block, so the missing file does not matter.
    EXPECT_TRUE(table.Fields(1)->Value().isNull());
}

// dBase III memo files: text ending at 0x1A 0x1A, and a block length of 0
// that means 512.
TEST_F(DBFTableTest, DBase3MemosReadUpToTheirEndMarks)
{
    const QString file = path(QStringLiteral("three.dbf"));
    Write(file, Table(0x83, {{"M", 'M', 10}}, {"0000000001", "0000000003"}));
    QByteArray dbt(512, '\0');
    // The header's next free block. Blocks 1 to 3 are used below, so a new memo has to go to block
    // 4.
    dbt[0] = 4;
    QByteArray first = QByteArray(600, 'a') + "\x1A\x1A";
    // 600 characters and two end marks, filled up to two whole blocks so that the next memo starts
    // at block 3.
    first.resize(1024, '\0');
    dbt += first + QByteArray("short\x1A\x1A");
    dbt.resize(512 * 4, '\0');
    // the first memo runs over into block 2; "short" is in block 3
    Write(path(QStringLiteral("three.dbt")), dbt);
    TDBFTable table;
    open(table, file);
    EXPECT_EQ(table.Fields(0)->Value(), Variant(QString(600, u'a')));
    table.Next();
    EXPECT_EQ(table.Fields(0)->AsString(), QStringLiteral("short"));
    table.Edit();
    table.Fields(0)->SetValue("new text");
    table.Post();
    // Closed and opened again so that the new memo is read from the files.
    table.Close();
    open(table, file);
    table.Last();
    EXPECT_EQ(table.Fields(0)->AsString(), QStringLiteral("new text"));
    const QByteArray after = Read(path(QStringLiteral("three.dbt")));
    // The new memo starts in block 4 with its text directly, as this version has no block header,
    // and ends in two 0x1A bytes. The next free block moves on to 5.
    EXPECT_EQ(after.mid(4 * 512, 10), QByteArray("new text\x1A\x1A"));
    EXPECT_EQ(after.at(0), 5);
}

TEST_F(DBFTableTest, DamagedMemosRaise)
{
    const QString file = path(QStringLiteral("badmemo.dbf"));
    // The first record points at a block with a bad length, the second at block 9 of a file that
    // has only blocks 0 and 1.
    Write(file, Table(0x8B, {{"M", 'M', 10}}, {"0000000001", "0000000009"}));
    QByteArray dbt(512, '\0');
    dbt[20] = 0;
    dbt[21] = 2;
    // A correct signature followed by the length 0x7FFFFFFF, far more than the 1,024 bytes of the
    // file.
    dbt += QByteArray("\xFF\xFF\x08\x00\xFF\xFF\xFF\x7F", 8);
    dbt.resize(1024, 'x');
    Write(path(QStringLiteral("badmemo.dbt")), dbt);
    TDBFTable table;
    open(table, file);
    EXPECT_TRUE(message([&] { table.Fields(0)->Value(); }).contains(QStringLiteral("claims")));
    table.Next();
    EXPECT_TRUE(message([&] { table.Fields(0)->Value(); }).contains(QStringLiteral("beyond")));
    table.Close();
    dbt[21] = 0x20; // 8192-byte blocks
    Write(path(QStringLiteral("badmemo.dbt")), dbt);
    // The block length is checked when the table opens, not when a memo is first read.
    EXPECT_EQ(message([&] { table.Open(); }),
              DataTexts::DbfBlockLenUnsupported.arg(path("badmemo.dbt")).arg(8192));
}

// "Orders.DBF" is found as "orders.dbf", and its memo "ORDERS.DBT" too.
TEST_F(DBFTableTest, FilesAreFoundIgnoringLetterCase)
{
    Write(path(QStringLiteral("Orders.DBF")), Table(0x8B, {{"M", 'M', 10}}, {"0000000001"}));
    QByteArray dbt(512, '\0');
    dbt[21] = 2;
    // The length 0x0B is 8 header bytes plus 3 of text. The literal is split before "abc" because
    // those letters are hex digits and would be taken into the escape before them.
    dbt += QByteArray("\xFF\xFF\x08\x00\x0B\x00\x00\x00" "abc", 11);
    Write(path(QStringLiteral("ORDERS.DBT")), dbt);
    TDBFTable table;
    open(table, path(QStringLiteral("orders.dbf")));
    EXPECT_EQ(table.Fields(0)->AsString(), QStringLiteral("abc"));
}

// Shared tables can be open side by side. An exclusive open fails while any of them is open, and
// once it succeeds it keeps the shared ones out.
TEST_F(DBFTableTest, ExclusiveOpenLocksOutOtherOpens)
{
    const QString file = create(QStringLiteral("lock.dbf"), {{"N", ftInteger}});
    TDBFTable shared1;
    TDBFTable shared2;
    open(shared1, file);
    open(shared2, file);
    TDBFTable exclusive;
    exclusive.SetExclusive(true);
    exclusive.SetTableName(file);
    EXPECT_EQ(message([&] { exclusive.Open(); }), DataTexts::DbfInUse.arg(file));
    // Both must close, as one shared table is enough to refuse the exclusive open.
    shared1.Close();
    shared2.Close();
    exclusive.Open();
    EXPECT_EQ(message([&] { shared1.Open(); }), DataTexts::DbfInUse.arg(file));
    // The name of an open table cannot be changed, not even to an empty one.
    EXPECT_EQ(message([&] { exclusive.SetTableName(QString()); }), DataTexts::DataSetOpen);
}

TEST_F(DBFTableTest, ReadOnlyFileOpensReadOnly)
{
    const QString file = create(QStringLiteral("ro.dbf"), {{"N", ftInteger}});
    QFile::setPermissions(file, QFile::ReadOwner);
    TDBFTable table;
    open(table, file);
    // The test does not set ReadOnly; the table takes it from the file's permissions.
    EXPECT_TRUE(table.ReadOnly());
    EXPECT_THROW(table.Append(), Exception);
    // Sorting rewrites the records of the file, so it is refused as well.
    EXPECT_EQ(message([&] { table.SortTable({"N"}); }), DataTexts::DbfSortReadOnly);
}

TEST_F(DBFTableTest, SortTableOrdersByTypeAndStandsOnTheFirstRow)
{
    const QString file = create(QStringLiteral("sort.dbf"), {{"N", ftInteger}, {"S", ftString, 3}, {"D", ftDate}});
    TDBFTable table;
    open(table, file);
    const auto date = [](int day) { return Variant::fromDateTime(DateTimeCodec::encodeDate(2020, 1, day)); };
    append(table, {10, "b", date(3)});
    append(table, {9, "a", date(1)});
    append(table, {100, "b", date(2)});
    append(table, {Variant::null(), "Z", date(4)});
    // Leaves the first row so that the sort has to bring the table back to it.
    table.Last();
    table.SortTable({"N"});
    // Null comes before every number, and 9, 10, 100 in that order shows that the values are
    // compared as numbers, not as text.
    EXPECT_EQ(table.Fields(0)->Value(), Variant::null());
    EXPECT_EQ(Rows(table).join(u' '), QStringLiteral("~|Z|04.01.2020 9|a|01.01.2020 10|b|03.01.2020 100|b|02.01.2020"));
    table.SortTable({"S", "D"});
    // The two "b" rows are ordered by the second column, the date. "Z" comes before "a", as it
    // would not if letter case were ignored.
    EXPECT_EQ(Rows(table).join(u' '), QStringLiteral("~|Z|04.01.2020 9|a|01.01.2020 100|b|02.01.2020 10|b|03.01.2020"));
    // Row numbers count from 1, so this exchanges the first and the last row.
    table.SwapRecords(1, 4);
    EXPECT_EQ(Rows(table).join(u' '), QStringLiteral("10|b|03.01.2020 9|a|01.01.2020 100|b|02.01.2020 ~|Z|04.01.2020"));
    table.SwapRecords(0, 2); // nothing
    table.Close();
    open(table, file);
    // After reopening, 10 is still first: sorting and swapping changed the order in the file
    // itself.
    EXPECT_EQ(table.Fields(0)->AsInteger(), 10);
}

TEST_F(DBFTableTest, FilterLocateLookupAndBookmarks)
{
    const QString file = create(QStringLiteral("find.dbf"), {{"N", ftInteger}, {"CITY", ftString, 10}});
    TDBFTable table;
    open(table, file);
    append(table, {1, "Lund"});
    append(table, {2, "Malmo"});
    append(table, {3, "Lulea"});
    // The star stands for the rest of the text, so "Lund" and "Lulea" match.
    table.SetFilter(QStringLiteral("CITY = 'Lu*'"));
    table.SetFiltered(true);
    EXPECT_EQ(Rows(table), (QStringList{"1|Lund", "3|Lulea"}));
    // A row must pass both the filter text and this handler: the handler alone would also let 2
    // through.
    table.SetOnFilterRecord([](TDataSet &data) { return data.FieldByName("N")->AsInteger() > 1; });
    EXPECT_EQ(Rows(table), (QStringList{"3|Lulea"}));
    // Turns both filters off, so Locate can find "Malmo", which the filter text would hide.
    table.SetFiltered(false);
    EXPECT_TRUE(table.Locate("CITY", Variant("malmo"), loCaseInsensitive));
    EXPECT_EQ(table.Fields(0)->AsInteger(), 2);
    const TBookmark mark = table.GetBookmark();
    // Lookup takes its answer from the third row and leaves the table standing on the second.
    EXPECT_EQ(table.Lookup("N", {3}, "CITY"), Variant("Lulea"));
    EXPECT_EQ(table.Fields(0)->AsInteger(), 2);
    table.First();
    table.GotoBookmark(mark);
    EXPECT_EQ(table.Fields(0)->AsInteger(), 2);
    // The table has three rows, so no row answers to bookmark 7.
    EXPECT_EQ(message([&] { table.GotoBookmark(TBookmark{7}); }), DataTexts::BookmarkNotFound.arg(7));
    EXPECT_EQ(message([&] { table.DBFFields().FieldByName("none"); }), DataTexts::DbfFieldNotFound.arg("none"));
    // Column names are found whatever their letter case. CITY follows the 11 bytes of N.
    EXPECT_EQ(table.DBFFields().FieldByName("city").Offset(), 11);
}

TEST_F(DBFTableTest, EditKeepsTheBytesOfFieldsThatDidNotChange)
{
    const QString file = path(QStringLiteral("keep.dbf"));
    Write(file, Table(3, {{"N", 'N', 4}, {"S", 'C', 3}}, {" abcxyz"}));
    TDBFTable table;
    open(table, file);
    EXPECT_TRUE(table.Fields(0)->Value().isNull()); // " abc" is no number
    table.Edit();
    table.Fields(1)->SetValue("new");
    table.Post();
    table.Close();
    // Only S was set, so the bytes " abc" stay as they were, although N reads as Null and could
    // have been written back blank.
    EXPECT_EQ(Read(file).mid(32 * 3 + 1, 8), QByteArray("  abcnew"));
}

} // namespace

namespace {

// Sorting holds every record in memory: more than 65,535 records sort too.
TEST_F(DBFTableTest, SortTableHasNoLimitOfRecords)
{
    constexpr int count = 70000;
    QList<QByteArray> records;
    records.reserve(count);
    // The values run down from 70,000 to 1, so the sort has to turn the whole file round. They are
    // right-justified to fill the six bytes of the column.
    for (int i = 0; i < count; ++i)
        records.append(QByteArray::number(count - i).rightJustified(6, ' '));
    const QString file = path(QStringLiteral("many.dbf"));
    Write(file, Table(3, {{"N", 'N', 6}}, records));
    TDBFTable table;
    open(table, file);
    table.SortTable({"N"});
    EXPECT_EQ(table.Fields(0)->AsInteger(), 1);
    table.Last();
    EXPECT_EQ(table.Fields(0)->AsInteger(), count);
    EXPECT_EQ(table.RecordCount(), count);
    // Each record takes 7 bytes, so this is the last one: the flag, then " 70000".
    EXPECT_EQ(Read(file).mid(32 + 33 + 7 * 69999, 7), QByteArray("  70000"));
}

// In a version 0x8B memo file a first block without the signature holds an
// empty memo.
TEST_F(DBFTableTest, MemoBlockWithoutSignatureIsEmpty)
{
    const QString file = path(QStringLiteral("nosig.dbf"));
    Write(file, Table(0x8B, {{"M", 'M', 10}}, {"0000000001"}));
    QByteArray dbt(512, '\0');
    dbt[21] = 2;
    // This is block 1. It starts with text where the signature should be, and the file ends long
    // before the block is full.
    dbt += QByteArray("plain text without a block header");
    Write(path(QStringLiteral("nosig.dbt")), dbt);
    TDBFTable table;
    open(table, file);
    // The empty memo reads as Null and raises nothing.
    EXPECT_TRUE(table.Fields(0)->Value().isNull());
}

} // namespace
