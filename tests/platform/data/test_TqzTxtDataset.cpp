/*
 * Exercises TqzTxtDataset, a data set whose records are lines of text, read from a file or held in
 * memory. A test sets file name, delimiter, options and fields, then opens, edits and posts; Post
 * puts a changed record back into its line, and SaveTable, or an option that saves on posting or
 * closing, writes the lines to disk. The checks look at both ends: the field values as read, and
 * the lines or exact file bytes as written. Several tests hold to one rule: text that was not
 * edited stays as it was.
 */
#include "core/files/StoredPath.h"
#include "core/support/CodePage.h"
#include "core/values/DateTimeFormat.h"
#include "platform/data/DataTexts.h"
#include "platform/data/ETxtException.h"
#include "platform/data/TqzTxtDataset.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class TxtDatasetTest : public ::testing::Test
{
protected:
    // Writes without text mode, so line ends and encodings reach the disk byte for byte. The file
    // is closed when the function returns, before the caller opens it through a data set.
    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    QByteArray read(const QString &path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }

    // Every record's field texts joined by "|", null fields as "~".
    static QStringList rows(TqzTxtDataset &data)
    {
        QStringList result;
        data.First();
        // RecordCount ignores the filter and cannot drive this loop; IsEmpty and Eof follow the
        // visible records.
        while (!data.IsEmpty()) {
            QStringList values;
            for (int i = 0; i < data.FieldCount(); ++i) {
                const Variant value = data.Fields(i)->Value();
                values.append(value.isNull() ? QStringLiteral("~") : value.toText());
            }
            result.append(values.join(u'|'));
            data.Next();
            if (data.Eof())
                break;
        }
        return result;
    }

    // Declared before data, so the data set is destroyed first, while the directory still exists.
    QTemporaryDir dir;
    TqzTxtDataset data;
};

TEST_F(TxtDatasetTest, DefinesFieldsFromTheHeaderWithoutCuttingValues)
{
    // No size is declared for this field, and the value must still come back whole.
    const QString longName(250, u'x');
    const QString path = write("people.txt", "Id;Name;Price\r\n1;" + longName.toUtf8() + ";10\r\n2;Bo;\r\n\r\n\r\n");
    data.SetFileName(path);
    data.SetDelimiter(u';');
    // No fields are added by hand, so the header line supplies their names, and they hold text.
    data.SetOptions(tfoHeader);
    data.Open();
    ASSERT_EQ(data.FieldCount(), 3);
    EXPECT_EQ(data.Fields(1)->FieldName(), "Name");
    EXPECT_EQ(data.Fields(1)->DataType(), ftString);
    EXPECT_EQ(data.RecordCount(), 2); // trailing empty lines are no records
    EXPECT_EQ(rows(data), (QStringList{"1|" + longName + "|10", "2|Bo|~"}));

    data.First();
    data.Edit();
    data.FieldByName("Price")->SetValue("12");
    data.Post();
    // Post has changed the line in memory; this call brings it to the file. The file then ends
    // after the last record, without the empty lines it had before.
    data.SaveTable();
    EXPECT_EQ(read(path), "Id;Name;Price\r\n1;" + longName.toUtf8() + ";12\r\n2;Bo;\r\n");
}

TEST_F(TxtDatasetTest, MissingPartsAreNullAndWrittenBackAsTheyWere)
{
    const QString path = write("abc.txt", "1;;3\n4;5\n");
    data.SetFileName(path);
    data.SetDelimiter(u';');
    data.TxtFields().Add("A", tdtString, 10);
    data.TxtFields().Add("B", tdtString, 10);
    data.TxtFields().Add("C", tdtInteger);
    data.Open();
    // A part with nothing between its delimiters and a part missing from the end of the line both
    // read as Null.
    EXPECT_EQ(rows(data), (QStringList{"1|~|3", "4|5|~"}));
    data.First();
    data.Edit();
    data.FieldByName("C")->SetValue(7);
    data.Post();
    data.Close();
    // Editing C gives 1;;7 with the empty part still in place. The second line has two of three
    // parts and is not padded with a further delimiter. The lines can be read after Close.
    EXPECT_EQ(data.Lines(), (QStringList{"1;;7", "4;5"}));
}

TEST_F(TxtDatasetTest, CsvValuesRoundTripWhole)
{
    // Each kind of text could be damaged in a delimited file: by the delimiter, by quotes, by line
    // breaks of either kind or by trimming of outer blanks.
    const QStringList values = {
        "plain", "with;delimiter", "with \"quote\"", "line\r\nbreak", "  spaced  ",
        "\"", "comma, here", "lf\nonly", "",
    };
    const QString path = dir.filePath("values.csv");
    data.SetFileName(path);
    // As a memory table it opens although the file does not exist yet; SaveTable later creates it
    // under the name set above.
    data.SetIsMemory(true);
    data.SetDelimiter(u';');
    data.SetCsvFormat(true);
    data.TxtFields().Add("Id", tdtInteger);
    data.TxtFields().Add("Text", tdtString, 40);
    data.Open();
    for (int i = 0; i < values.size(); ++i) {
        data.Append();
        data.FieldByName("Id")->SetValue(i);
        data.FieldByName("Text")->SetValue(values[i]);
        data.Post();
    }
    data.SaveTable();
    data.Close();
    const QByteArray file = read(path);
    // A value with a delimiter or a quote is put in quotes, and the quotes inside it are doubled,
    // while plain stays bare.
    EXPECT_TRUE(file.startsWith("0;plain\r\n1;\"with;delimiter\"\r\n2;\"with \"\"quote\"\"\"\r\n"))
        << file.toStdString();

    TqzTxtDataset back;
    back.SetFileName(path);
    back.SetDelimiter(u';');
    back.SetCsvFormat(true);
    back.TxtFields().Add("Id", tdtInteger);
    back.TxtFields().Add("Text", tdtString, 40);
    back.Open();
    // A line break inside quotes belongs to the value. If the reader split there, one value would
    // count as two records.
    ASSERT_EQ(back.RecordCount(), values.size());
    for (int i = 0; i < values.size(); ++i) {
        // Record numbers begin at 1, positions in the list at 0.
        back.SetRecNo(i + 1);
        EXPECT_EQ(back.FieldByName("Id")->AsInteger(), i);
        EXPECT_EQ(back.FieldByName("Text")->AsString(), values[i]);
    }
}

TEST_F(TxtDatasetTest, ADelimiterOutsideCsvIsRefusedNotCorrupted)
{
    data.SetIsMemory(true);
    data.SetDelimiter(u';');
    data.TxtFields().Add("Text", tdtString);
    data.TxtFields().Add("More", tdtString);
    data.LoadFormStrings({"a;b"});
    data.Open();
    data.Edit();
    // Written out, this would make the line x;y;b, which reads back as three parts with y in the
    // second field. Without the CSV format there is no quoting to prevent that, so Post has to
    // refuse.
    data.FieldByName("Text")->SetValue("x;y");
    EXPECT_THROW(data.Post(), ETxtException);
    // The refused record is still being edited, so the edit is given up here; the line must be the
    // one loaded at the start.
    data.Cancel();
    EXPECT_EQ(data.Lines(), (QStringList{"a;b"}));
}

TEST_F(TxtDatasetTest, FixedWidthColumns)
{
    const QString path = write("fixed.txt", "abc  xyz        42\r\nde   uv\r\n");
    data.SetFileName(path);
    data.SetFileType(tftFixed);
    // The columns are 5, 3 and 10 characters wide: abc with two blanks fills A, xyz fills B, and
    // eight blanks with 42 fill N. The padding is not part of the values. In the short second line
    // N is missing and reads as Null.
    data.TxtFields().Add("A", tdtString, 5);
    data.TxtFields().Add("B", tdtString, 3);
    data.TxtFields().Add("N", tdtInteger, 10);
    data.Open();
    EXPECT_EQ(rows(data), (QStringList{"abc|xyz|42", "de|uv|~"}));
    data.Append();
    // Text that is too long is cut to its column, so five letters remain. B is not set and gives
    // three blanks, and N is aligned to the right with eight more, which makes the eleven blanks
    // in the expected line.
    data.FieldByName("A")->SetValue("toolongvalue");
    data.FieldByName("N")->SetValue(42);
    data.Post();
    EXPECT_EQ(data.Lines().last(), "toolo           42");
    data.Edit();
    // The smallest int is computed, because 2147483648 does not fit an int. Unlike a text, a
    // number that is too wide raises an error, since a shortened number would be a different one.
    data.FieldByName("N")->SetValue(-2147483647 - 1);
    EXPECT_THROW(data.Post(), ETxtException); // eleven characters: never cut
    data.Cancel();
    data.SaveTable();
    // The short second line is saved as it was read, without being padded to the full width.
    EXPECT_EQ(read(path), "abc  xyz        42\r\nde   uv\r\ntoolo           42\r\n");
}

TEST_F(TxtDatasetTest, FieldTextsConvertByType)
{
    data.SetIsMemory(true);
    data.SetDelimiter(u'|');
    data.TxtFields().Add("I", tdtInteger);
    data.TxtFields().Add("B", tdtBool);
    data.TxtFields().Add("D", tdtDate);
    data.TxtFields().Add("T", tdtTime);
    data.TxtFields().Add("DT", tdtDateTime);
    data.TxtFields().Add("F", tdtFloat);
    data.TxtFields().Add("C", tdtCurrency);
    // The first line holds mostly texts without a usable value. 12a is no integer and x no float,
    // so both read as Null; small t is false, as T stands for true. The day 30.12.1899 and the
    // time 00:00:00 are both date-time zero, which these columns read as Null. The second line has
    // good values, some with blanks around them that do not matter.
    data.LoadFormStrings({
        "12a|t|30.12.1899|00:00:00|31.12.2023 23:59:58|x|",
        " 42 |T|15.01.2024|13:45:10|01.02.2024 08:00:00| 2.5 |3.1416",
    });
    data.Open();
    const auto value = [&](const char *name) { return data.FieldByName(name)->Value(); };
    EXPECT_TRUE(value("I").isNull());
    EXPECT_EQ(value("B"), Variant(false));
    EXPECT_TRUE(value("D").isNull());
    EXPECT_TRUE(value("T").isNull());
    EXPECT_EQ(DateTimeFormat::format(value("DT").toDateTime(), u"yyyy-mm-dd hh:nn:ss"),
              "2023-12-31 23:59:58");
    EXPECT_TRUE(value("F").isNull());
    EXPECT_TRUE(value("C").isNull());
    data.Next();
    EXPECT_EQ(value("I"), Variant(42));
    EXPECT_EQ(value("B"), Variant(true));
    EXPECT_EQ(DateTimeFormat::format(value("D").toDateTime(), u"yyyy-mm-dd"), "2024-01-15");
    EXPECT_EQ(DateTimeFormat::format(value("T").toDateTime(), u"hh:nn:ss"), "13:45:10");
    EXPECT_EQ(value("F"), Variant(2.5));
    // Currency counts in ten-thousandths, so 3.1416 is 31416.
    EXPECT_EQ(value("C"), Variant(Currency::fromScaled(31416)));

    // The second line is current after Next. Each edited value is written in the form of its type:
    // false as F, the date as day, month and year with points, and 1234.5 with two decimals. The
    // currency was not edited and so keeps its four.
    data.Edit();
    data.FieldByName("B")->SetValue(false);
    data.FieldByName("D")->SetValue(Variant::fromDateTime(DateTimeFormat::parse(u"2025-03-05", u"yyyy-mm-dd")));
    data.FieldByName("F")->SetValue(1234.5);
    data.Post();
    // Unchanged fields keep their text, also one that reads as Null.
    EXPECT_EQ(data.Lines().last(), " 42 |F|05.03.2025|13:45:10|01.02.2024 08:00:00|1234.50|3.1416");
    data.First();
    data.Edit();
    // The time had read as Null and now takes a value given as text, while 12a and x beside it
    // stay, although they cannot be converted.
    data.FieldByName("T")->SetValue("01:02:03");
    data.Post();
    EXPECT_EQ(data.Lines().first(), "12a|t|30.12.1899|01:02:03|31.12.2023 23:59:58|x|");
}

TEST_F(TxtDatasetTest, NumbersUseTheTableSeparators)
{
    const RegionalSettings saved = RegionalSettings::program();
    RegionalSettings comma = saved;
    comma.DecimalSeparator = u',';
    comma.ThousandSeparator = u' ';
    RegionalSettings::setProgram(comma);
    {
        // Built after the settings have changed, because a new table takes its separators from
        // them.
        TqzTxtDataset table;
        EXPECT_EQ(table.DecimalSeparator(), u','); // the defaults are regional
        table.SetIsMemory(true);
        table.SetDelimiter(u';');
        // The table's own separators win over those of the program: 1,234.50 reads as 1234.5,
        // although the program's decimal sign is now the comma.
        table.SetDecimalSeparator(u'.');
        table.SetThousandSeparator(u',');
        table.TxtFields().Add("F", tdtFloat);
        table.TxtFields().Add("C", tdtCurrency);
        table.LoadFormStrings({"1,234.50;1,000,000.1234"});
        table.Open();
        EXPECT_EQ(table.FieldByName("F")->AsFloat(), 1234.5);
        EXPECT_EQ(table.FieldByName("C")->Value(), Variant(Currency::fromScaled(10000001234)));
        table.Edit();
        table.FieldByName("C")->SetValue(Currency::fromScaled(25000));
        table.Post();
        table.Append();
        table.FieldByName("F")->SetValue(1234.5);
        table.FieldByName("C")->SetValue(-1);
        table.Post();
        EXPECT_EQ(table.Lines(), (QStringList{"1,234.50;2.50", "1234.50;-1.00"}));
    }
    // Puts the program-wide settings back for the other tests.
    RegionalSettings::setProgram(saved);
}

TEST_F(TxtDatasetTest, EmptyLinesAndHeaderOnlyFiles)
{
    // Windows and Unix line ends are mixed on purpose; an empty line makes no record with either.
    data.SetFileName(write("empty.txt", "\r\n\n\r\n"));
    data.SetDelimiter(u';');
    data.TxtFields().Add("A", tdtString);
    data.Open();
    EXPECT_EQ(data.RecordCount(), 0);
    EXPECT_TRUE(data.IsEmpty());
}

TEST_F(TxtDatasetTest, AutoSaveWritesDeletesOnClose)
{
    const QString path = write("names.txt", "Name\r\nAnna\r\nBo\r\nCarl\r\n");
    data.SetFileName(path);
    data.SetDelimiter(u';');
    data.SetOptions(tfoHeader);
    data.SetAutoSave(true);
    data.Open();
    ASSERT_TRUE(data.Locate("Name", Variant("Bo"), {}));
    data.Delete();
    // After a delete the record that followed becomes the current one.
    EXPECT_EQ(data.FieldByName("Name")->AsString(), "Carl");
    // With AutoSave on, closing writes the change, and no call of SaveTable is needed.
    data.Close();
    EXPECT_EQ(read(path), "Name\r\nAnna\r\nCarl\r\n");
    // Saving must leave nothing else behind in the directory, such as a temporary or a backup
    // file.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"names.txt"});
}

TEST_F(TxtDatasetTest, SaveAfterPostAndFailedSaves)
{
    const QString path = write("log.txt", "a\r\n");
    data.SetFileName(path);
    data.SetDelimiter(u';');
    // With this option Post itself saves, so the file is up to date while the table is still open.
    data.SetOptions(tfoSaveTableAfterPost);
    data.TxtFields().Add("A", tdtString);
    data.Open();
    data.Append();
    data.FieldByName("A")->SetValue("b");
    data.Post();
    EXPECT_EQ(read(path), "a\r\nb\r\n");

    // Nothing is written when the file cannot be: the error says so.
    data.Close();
    data.SetFileName(dir.filePath("missing/log.txt"));
    // As a memory table it opens with the lines it still holds, a and b, and does not ask for a
    // file in a directory that is not there.
    data.SetIsMemory(true);
    data.Open();
    data.Append();
    data.FieldByName("A")->SetValue("c");
    EXPECT_THROW(data.Post(), ETxtException);
    // A failed save takes the new line back but leaves the record in its insert state with the
    // value c. The caller can set a usable file name and post again without entering the value
    // anew, as the next lines do.
    EXPECT_EQ(data.State(), dsInsert);
    EXPECT_EQ(data.Lines(), (QStringList{"a", "b"}));
    data.SetFileName(path);
    data.Post();
    EXPECT_EQ(read(path), "a\r\nb\r\nc\r\n");
}

TEST_F(TxtDatasetTest, SortsByFields)
{
    data.SetIsMemory(true);
    data.SetDelimiter(u';');
    data.TxtFields().Add("Name", tdtString);
    data.TxtFields().Add("N", tdtInteger);
    data.LoadFormStrings({"Bo;10", "anna;9", "Carl;", "Anna;100", "Bo;2"});
    data.Open();
    // True sorts downwards. Small letters rank above capitals, so anna leads and Anna ends. The
    // two Bo records are equal here and keep their order, 10 before 2.
    data.Sort({"Name"}, true);
    EXPECT_EQ(rows(data), (QStringList{"anna|9", "Carl|~", "Bo|10", "Bo|2", "Anna|100"}));
    // The order is by number: 2, 9, 10, 100, where a text order would put 10 and 100 before 2.
    // Null comes first.
    data.Sort({"N"}, false);
    EXPECT_EQ(rows(data), (QStringList{"Carl|~", "Bo|2", "anna|9", "Bo|10", "Anna|100"}));
    // The second field decides where the first is equal, so Bo with 2 now precedes Bo with 10.
    // Sorting leaves the table on its first record.
    data.Sort({"Name", "N"}, false);
    EXPECT_EQ(data.RecNo(), 1);
    EXPECT_EQ(rows(data), (QStringList{"Anna|100", "Bo|2", "Bo|10", "Carl|~", "anna|9"}));
    try {
        data.Sort({"Missing"}, false);
        // FAIL returns from the test at this point, so a missing exception cannot pass unnoticed.
        FAIL();
    } catch (const ETxtException &e) {
        EXPECT_EQ(e.message(), "Field Missing doesn't exists.");
    }

    data.Close();
    try {
        data.Sort({"Name"}, false);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), DataTexts::DataSetClosed);
    }
    // This has to wait for the Close above, as changing the setting on an open table raises an
    // error; the last check shows that.
    data.SetReadOnly(true);
    data.Open();
    try {
        data.Sort({"Name"}, false);
        FAIL();
    } catch (const ETxtException &e) {
        EXPECT_EQ(e.message(), "Dataset must be opened for read/write to perform sort.");
    }
    EXPECT_THROW(data.Edit(), Exception);
    EXPECT_THROW(data.SetReadOnly(false), Exception);
}

TEST_F(TxtDatasetTest, LocatesAndMovesByRecordNumber)
{
    data.SetIsMemory(true);
    data.SetDelimiter(u',');
    data.TxtFields().Add("Id", tdtInteger);
    data.TxtFields().Add("City", tdtString);
    data.LoadFormStrings({"1,Oslo", "2,Bergen", "3,oslo"});
    data.Open();
    EXPECT_TRUE(data.Locate("City", Variant("OSLO"), loCaseInsensitive));
    EXPECT_EQ(data.FieldByName("Id")->AsInteger(), 1);
    // The search goes on behind the current record and respects case this time, so it ends at oslo
    // in record 3.
    EXPECT_TRUE(data.LocateNext("City", {Variant("oslo")}, {}));
    EXPECT_EQ(data.FieldByName("Id")->AsInteger(), 3);
    EXPECT_EQ(data.Lookup("Id", {2}, "City"), Variant("Bergen"));
    // Lookup has read a value from record 2 without moving the table, which still stands on record
    // 3.
    EXPECT_EQ(data.FieldByName("Id")->AsInteger(), 3);
    EXPECT_FALSE(data.Locate("City", Variant("Rome"), {}));
    // A failed search leaves the table at its end and not on the record it stood on before.
    EXPECT_TRUE(data.Eof());
    data.SetRecNo(2);
    EXPECT_EQ(data.FieldByName("City")->AsString(), "Bergen");
    EXPECT_EQ(data.RecNo(), 2);
    const TBookmark mark = data.GetBookmark();
    data.First();
    data.GotoBookmark(mark);
    EXPECT_EQ(data.RecNo(), 2);
    try {
        // Record number 9 is looked up as bookmark 8, because bookmarks count from 0; the message
        // shows that lower number.
        data.SetRecNo(9);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "Bookmark 8 not found");
    }
}

TEST_F(TxtDatasetTest, FiltersWithTheFilterLanguage)
{
    data.setObjectName("Sales");
    data.SetIsMemory(true);
    data.SetDelimiter(u';');
    data.SetOptions(tfoHeader);
    data.TxtFields().Add("Country", tdtString);
    data.TxtFields().Add("Amount", tdtFloat);
    // With tfoHeader the first string is the header even though the fields are declared by hand,
    // so four records remain.
    data.LoadFormStrings({"Country;Amount", "SE;10", "NO;150", "se;200", ";5"});
    data.Open();
    EXPECT_EQ(data.Header(), "Country;Amount");
    // SE passes through 'S*', while NO and se pass through their amounts, since the small letter
    // keeps se from matching. The last record has a Null country and an amount of 5, and fails on
    // both sides.
    data.SetFilter("Country = 'S*' OR Amount > 100");
    data.SetFiltered(true);
    EXPECT_EQ(rows(data), (QStringList{"SE|10", "NO|150", "se|200"}));
    EXPECT_EQ(data.RecordCount(), 4); // whatever the filter
    // Filtering is already on, and the new options and text take effect without switching it off
    // and on again.
    data.SetFilterOptions(foCaseInsensitive);
    data.SetFilter("Country = 's*'");
    EXPECT_EQ(rows(data), (QStringList{"SE|10", "se|200"}));
    data.SetFilter("Country = NULL");
    EXPECT_EQ(rows(data), (QStringList{"~|5"}));
    // The event can reject a record that the filter text accepts, here the one with the Null
    // country.
    data.SetOnFilterRecord([](TDataSet &) { return false; });
    EXPECT_EQ(rows(data), QStringList{});
    data.SetOnFilterRecord({});

    // Compiled again at open, for the new fields.
    data.SetFilter("Amount >= 150");
    data.Close();
    data.Open();
    EXPECT_EQ(rows(data), (QStringList{"NO|150", "se|200"}));
    try {
        // On this open, filtered table the setter compiles the text at once, so the error comes
        // from this call and not from a later move.
        data.SetFilter("Missing = 1");
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), "Sales: Field 'Missing' not found.");
    }
}

TEST_F(TxtDatasetTest, AMemoryTableKeepsItsRecordsAcrossOpens)
{
    data.SetIsMemory(true);
    data.SetDelimiter(u';');
    data.SetOptions(tfoHeader);
    data.LoadFormStrings({"A;B", "1;2", "3;4"});
    data.Open();
    EXPECT_EQ(data.RecordCount(), 2);
    data.Close();
    // The records belong to the table and not to a file, so opening again starts from the lines
    // held and finds A and B in the header once more.
    data.Open();
    EXPECT_EQ(rows(data), (QStringList{"1|2", "3|4"}));
    data.EmptyTable();
    EXPECT_EQ(data.RecordCount(), 0);
    EXPECT_TRUE(data.IsEmpty());
}

TEST_F(TxtDatasetTest, ReportsMissingFilesAndFields)
{
    // IsMemory is not set, so Open depends on the file.
    data.SetFileName(dir.filePath("none.txt"));
    try {
        data.Open();
        FAIL();
    } catch (const ETxtException &e) {
        EXPECT_EQ(e.message(), "TqzTxtDataset.InternalOpen: File : \"" + dir.filePath("none.txt")
                                   + "\" doesn't exists.");
    }
    // A failed Open must leave the table closed.
    EXPECT_FALSE(data.Active());
    // The two lookups differ for an unknown name: FindField answers with a null pointer,
    // FieldByName raises.
    EXPECT_EQ(data.TxtFields().FindField("x"), nullptr);
    EXPECT_THROW(data.TxtFields().FieldByName("x"), ETxtException);
}

TEST_F(TxtDatasetTest, KeepsTheEncodingOfTheFile)
{
    // The same text is stored as UTF-8 with a byte order mark, as little-endian UTF-16 with its
    // mark, and with one byte per character and no mark. The UTF-16 bytes contain zeros, so their
    // length is given: 2 for the mark and 12 characters of 2 bytes make 26. In the last file F6
    // stands alone, which is not valid UTF-8.
    const struct {
        const char *name;
        QByteArray bytes;
    } files[] = {
        {"bom.txt", QByteArray("\xEF\xBB\xBF") + "Name\r\nK\xC3\xB6ln\r\n"},
        {"utf16.txt", QByteArray("\xFF\xFE" "N\0a\0m\0e\0\r\0\n\0K\0\xF6\0l\0n\0\r\0\n\0", 26)},
        {"legacy.txt", QByteArray("Name\r\nK\xF6ln\r\n")},
    };
    for (const auto &f : files) {
        TqzTxtDataset table;
        const QString path = write(f.name, f.bytes);
        table.SetFileName(path);
        table.SetDelimiter(u';');
        table.SetOptions(tfoHeader);
        table.Open();
        // The byte order mark must not end up in the first header name, or the field Name would
        // not be found.
        EXPECT_EQ(table.FieldByName("Name")->AsString(), QString::fromUtf8("K\xC3\xB6ln")) << f.name;
        table.Edit();
        table.FieldByName("Name")->SetValue(QString::fromUtf8("K\xC3\xB6ln"));
        table.Post();
        table.SaveTable();
        // After editing and saving, the bytes must equal those at the start, with the mark where
        // there was one.
        EXPECT_EQ(read(path), f.bytes) << f.name;
    }
}

TEST_F(TxtDatasetTest, CorrectionEventsChangeTexts)
{
    data.SetIsMemory(true);
    data.SetDelimiter(u';');
    data.TxtFields().Add("Code", tdtString);
    // One event changes the text on its way from the line to the field, ab to AB; the other
    // changes it on its way back, x to Code:x.
    data.SetOnGetFieldDataCorrect([](TField *, const TTxtField &, QString &s) { s = s.toUpper(); });
    data.SetOnSetFieldDataCorrect([](TField *, const TTxtField &f, QString &s) {
        s = f.FieldName() + ":" + s;
    });
    data.LoadFormStrings({"ab"});
    data.Open();
    EXPECT_EQ(data.FieldByName("Code")->AsString(), "AB");
    data.Edit();
    data.FieldByName("Code")->SetValue("x");
    data.Post();
    EXPECT_EQ(data.Lines(), QStringList{"Code:x"});
    EXPECT_THROW(data.FieldByName("Nope"), ETxtException);
}

TEST(TxtField, EffectiveSizeAndAssign)
{
    // Of the types tried here, the declared size counts for the string alone: an integer is 10
    // wide although 4 is asked for, a date-time 20, and a bool 2 although 1 is given.
    EXPECT_EQ(TTxtField("A", tdtInteger, 4).Size(), 10);
    EXPECT_EQ(TTxtField("A", tdtDateTime).Size(), 20);
    EXPECT_EQ(TTxtField("A", tdtString, 7).Size(), 7);
    TTxtField copy;
    copy.Assign(TTxtField("B", tdtBool, 1));
    EXPECT_EQ(copy.FieldName(), "B");
    EXPECT_EQ(copy.DataType(), tdtBool);
    EXPECT_EQ(copy.Size(), 2);
}

} // namespace

TEST_F(TxtDatasetTest, AFileNameStoredOnWindowsReadsAndSavesThroughTheDriveMap)
{
    // The drive map belongs to the whole program, so the old one is kept and put back further
    // down.
    const StoredPathDrives old = ProgramStoredPathDrives();
    // T leads to the temporary directory, so t:\Tables\names.txt means the file written below. The
    // case of the drive letter does not matter, and backslashes separate directories on every
    // platform.
    SetProgramStoredPathDrives({{u'T', dir.path()}});
    // The helper that writes the file does not create directories, so this one must exist first.
    QDir(dir.path()).mkpath("Tables");
    const QString path = write("Tables/names.txt", "Name\r\nAnna\r\n");
    data.SetFileName("t:\\Tables\\names.txt");
    data.SetDelimiter(u';');
    data.SetOptions(tfoHeader);
    data.Open();
    EXPECT_EQ(rows(data), QStringList{"Anna"});
    data.First();
    data.Edit();
    data.FieldByName("Name")->SetValue("Bo");
    data.Post();
    // Saving has to take the same way through the map as reading, or the change would not reach
    // this file.
    data.SaveTable();
    EXPECT_EQ(read(path), "Name\r\nBo\r\n");
    data.Close();

    // Without the drive the file is not there, and the message names it as
    // stored.
    SetProgramStoredPathDrives(old);
    TqzTxtDataset missing;
    missing.SetFileName("T:\\Tables\\names.txt");
    try {
        missing.Open();
        ADD_FAILURE() << "opened";
    } catch (const ETxtException &error) {
        EXPECT_EQ(error.message(), DataTexts::TxtFileNotFound.arg("T:\\Tables\\names.txt"));
    }
}
