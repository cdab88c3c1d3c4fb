/*
 * Tests SpreadsheetWorkbook against real files: what it loads, which texts its cells read as, what
 * a save writes and what it refuses. The fixture fills a temporary directory with sample
 * workbooks, and the tests load those, write cells and save beside them. Results are checked by
 * loading the saved file into a second workbook, or through WorkbookFixtures, which gives cells,
 * layout and package entries as JSON. Positions are sheet, column, row, counted from zero, so (0,
 * 2, 4) is C5 on the first sheet.
 */
#include "tests/support/RegionalScope.h"
#include "tests/support/WorkbookFixtures.h"

#include "core/support/Exception.h"
#include "platform/spreadsheet/SpreadsheetTexts.h"
#include "platform/spreadsheet/SpreadsheetWorkbook.h"

#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

namespace {

// Runs the call and gives the message of the Exception it raised, so that a test can compare the
// exact text. A call that returns normally yields a marker that shows up plainly in a failure.
// Other exception types are not caught here and reach gtest.
QString errorOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

// Each test gets a directory of its own with fresh sample workbooks, so files written by one test
// are not seen by another. The regional member covers the whole test; a test that needs other
// settings opens a second scope in its body, which ends before this one.
class SpreadsheetWorkbookTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // GTEST_SKIP returns from SetUp and keeps the test body from running, so the steps below
        // are not tried without the Python modules.
        if (!SpreadsheetFixtures::Available())
            GTEST_SKIP() << "python3 with openpyxl, xlwt and xlrd is not installed";
        // The directory has to exist before the workbooks are made in it. A fatal failure in
        // either step also keeps the body from running, so the tests may rely on the sample files.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(WorkbookFixtures::Make(dir.path()));
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    RegionalScope regional{RegionalSettings()};
};

TEST_F(SpreadsheetWorkbookTest, NewWorkbookIsSavedAndLoadedAgain)
{
    SpreadsheetWorkbook book;
    ASSERT_EQ(book.SheetCount(), 1);
    EXPECT_EQ(book.CellText(0, 0, 0), QString());
    book.SetCellText(0, 0, 0, QStringLiteral("A"));
    // Blanks at the ends are easily lost in XML unless the text is marked to keep them.
    book.SetCellText(0, 2, 4, QStringLiteral("  padded "));
    // Needs both UTF-8 encoding and escaping of & and < in the sheet's XML.
    book.SetCellText(0, 1, 1, QStringLiteral("Ünïcode & <markup>"));
    EXPECT_TRUE(book.Modified());
    book.SaveToFile(path(QStringLiteral("new.xlsx")));
    EXPECT_FALSE(book.Modified());
    EXPECT_EQ(book.SaveCount(), 1);

    // Read gives an object keyed by sheet name, then by cell name, with the value first in each
    // cell's array. Checking through it as well shows a mistake that the workbook's own writer and
    // reader share.
    const QJsonObject cells = WorkbookFixtures::Read(path(QStringLiteral("new.xlsx"))).value("Sheet1").toObject();
    EXPECT_EQ(cells.value("A1").toArray().at(0).toString(), QStringLiteral("A"));
    EXPECT_EQ(cells.value("C5").toArray().at(0).toString(), QStringLiteral("  padded "));
    EXPECT_EQ(cells.value("B2").toArray().at(0).toString(), QStringLiteral("Ünïcode & <markup>"));

    SpreadsheetWorkbook again;
    again.LoadFromFile(path(QStringLiteral("new.xlsx")));
    EXPECT_EQ(again.CellText(0, 0, 0), QStringLiteral("A"));
    EXPECT_EQ(again.CellText(0, 2, 4), QStringLiteral("  padded "));
    EXPECT_FALSE(again.Modified());
}

// The inner scope decides how stored numbers and dates become text: the decimal separator is a
// comma, and dates come month first, as 06/30/2021 shows. Column 11 is expected to read as an
// empty text.
TEST_F(SpreadsheetWorkbookTest, CellsReadAsRegionalTexts)
{
    RegionalScope comma(CommaRegionalSettings());
    SpreadsheetWorkbook book;
    book.LoadFromFile(path(QStringLiteral("values.xlsx")));
    const struct
    {
        int col;
        QString text;
    } cases[] = {
        {0, QStringLiteral("1,5")},
        {1, QStringLiteral("42")},
        {2, QStringLiteral("0,1")},
        {3, QStringLiteral("01/02/2020")},
        {4, QStringLiteral("06/30/2021 12.30")},
        {5, QStringLiteral("TRUE")},
        {6, QStringLiteral("FALSE")},
        {7, QStringLiteral("6")}, // the formula's stored value
        {8, QStringLiteral("plain")},
        {9, QStringLiteral("1e+20")},
        {10, QStringLiteral("-0,000123")},
        {11, QString()},
    };
    for (const auto &c : cases)
        EXPECT_EQ(book.CellText(0, c.col, 0), c.text) << "column " << c.col;
    EXPECT_EQ(book.CellText(1, 1, 1), QStringLiteral("second"));
}

// All four writes go to the first sheet, so each other entry must come out equal to the source's,
// in the same position. They cover a cell that exists, a row that has to be inserted and a row
// past the end.
TEST_F(SpreadsheetWorkbookTest, OnlyTheWrittenSheetPartChanges)
{
    SpreadsheetWorkbook book;
    book.LoadFromFile(path(QStringLiteral("styled.xlsx")));
    book.SetCellText(0, 1, 2, QStringLiteral("changed")); // B3, a bold number
    book.SetCellText(0, 0, 5, QStringLiteral("mid"));     // A6, an existing text
    book.SetCellText(0, 3, 1, QStringLiteral("x"));       // D2, in a row that is not there
    book.SetCellText(0, 5, 40, QStringLiteral("far"));    // F41, past the last row
    book.SaveToFile(path(QStringLiteral("out.xlsx")));

    const QJsonArray before = WorkbookFixtures::Entries(path(QStringLiteral("styled.xlsx")));
    const QJsonArray after = WorkbookFixtures::Entries(path(QStringLiteral("out.xlsx")));
    // The loop indexes both arrays with one counter, so unequal sizes must end the test first.
    ASSERT_EQ(after.size(), before.size());
    const QString changedPart = QStringLiteral("xl/worksheets/sheet1.xml");
    for (int i = 0; i < before.size(); ++i) {
        const QJsonArray was = before.at(i).toArray();
        const QJsonArray is = after.at(i).toArray();
        const QString name = was.at(0).toString();
        EXPECT_EQ(is.at(0).toString(), name);
        if (name == changedPart)
            EXPECT_NE(is, was) << "the written sheet";
        else
            EXPECT_EQ(is, was) << name.toStdString();
    }

    // Rows and cells stay in sheet order, and the dimension covers the new ones.
    const QJsonObject layout = WorkbookFixtures::Layout(path(QStringLiteral("out.xlsx")), changedPart);
    QStringList cells;
    for (const QJsonValue &cell : layout.value("cells").toArray())
        cells.append(cell.toString());
    // D2 is written third but must land between A1 and B3, because a sheet lists its rows in
    // ascending order.
    EXPECT_EQ(cells, (QStringList{"A1", "D2", "B3", "A5", "A6", "A7", "A8", "F41"}));
    // F41 alone sets both the last column and the last row.
    EXPECT_EQ(layout.value("dimension").toString(), QStringLiteral("A1:F41"));

    const QJsonObject read = WorkbookFixtures::Read(path(QStringLiteral("out.xlsx")));
    const QJsonObject first = read.value("First").toObject();
    // The second element is still true for B3, the bold cell, so replacing its number by a text
    // kept its style.
    EXPECT_EQ(first.value("B3").toArray(), (QJsonArray{QStringLiteral("changed"), true}));
    EXPECT_EQ(first.value("A1").toArray(), (QJsonArray{QStringLiteral("Title"), true}));
    EXPECT_EQ(first.value("A6").toArray().at(0).toString(), QStringLiteral("mid"));
    EXPECT_EQ(first.value("A5").toArray().at(0).toString(), QStringLiteral("row 5"));
    EXPECT_EQ(first.value("D2").toArray().at(0).toString(), QStringLiteral("x"));
    EXPECT_EQ(first.value("F41").toArray().at(0).toString(), QStringLiteral("far"));
    EXPECT_EQ(read.value("Second").toObject().value("B5").toArray().at(0).toInt(), 50);
}

// The names of the entries whose stored bytes differ, and of those only one
// of the packages holds.
QStringList changedEntries(const QJsonArray &before, const QJsonArray &after)
{
    QHash<QString, QJsonArray> was;
    for (const QJsonValue &entry : before)
        was.insert(entry.toArray().at(0).toString(), entry.toArray());
    QStringList changed;
    for (const QJsonValue &entry : after) {
        const QString name = entry.toArray().at(0).toString();
        // take removes the entry it finds, so what stays in the hash has no partner in the second
        // package. For a name only the second package holds it gives an empty array, which differs
        // from the entry, and the name counts as changed.
        if (was.take(name) != entry.toArray())
            changed.append(name);
    }
    changed += was.keys();
    // QHash returns its keys in no fixed order; sorting makes the result comparable with the lists
    // in the tests.
    changed.sort();
    return changed;
}

// The calculation chain lists the cells that hold formulas, so it no longer fits once a formula is
// overwritten. Column 7 (H1) holds the formula; column 8 (I1) holds plain text and is the
// counter-check, where the chain must stay.
TEST_F(SpreadsheetWorkbookTest, OverwrittenFormulaDropsTheCalculationChain)
{
    const QString source = path(QStringLiteral("values.xlsx"));
    SpreadsheetWorkbook book;
    book.LoadFromFile(source);
    book.SetCellText(0, 8, 0, QStringLiteral("plain text"));
    book.SaveToFile(path(QStringLiteral("kept.xlsx")));
    EXPECT_EQ(changedEntries(WorkbookFixtures::Entries(source), WorkbookFixtures::Entries(path("kept.xlsx"))),
              QStringList{"xl/worksheets/sheet1.xml"});

    book.LoadFromFile(source);
    book.SetCellText(0, 7, 0, QStringLiteral("no formula"));
    book.SaveToFile(path(QStringLiteral("dropped.xlsx")));
    // Besides the sheet and the chain itself, the two parts that name the chain change: the list
    // of content types and the workbook's relationships. An entry left in either would point to a
    // part that is gone.
    EXPECT_EQ(changedEntries(WorkbookFixtures::Entries(source), WorkbookFixtures::Entries(path("dropped.xlsx"))),
              (QStringList{"[Content_Types].xml", "xl/_rels/workbook.xml.rels", "xl/calcChain.xml",
                           "xl/worksheets/sheet1.xml"}));
    EXPECT_EQ(WorkbookFixtures::CellValue(path("dropped.xlsx"), "Values", "H1").toString(), QStringLiteral("no formula"));
    SpreadsheetWorkbook again;
    again.LoadFromFile(path(QStringLiteral("dropped.xlsx")));
    EXPECT_EQ(again.CellText(0, 7, 0), QStringLiteral("no formula"));

    // Nothing names the chain any more.
    QProcess check;
    // A failed assert ends Python with a non-zero exit code, and its traceback on standard error
    // goes into the failure message.
    check.start(SpreadsheetFixtures::Python(),
                {QStringLiteral("-c"), QStringLiteral("import sys, zipfile\n"
                                                      "z = zipfile.ZipFile(sys.argv[1])\n"
                                                      "assert 'xl/calcChain.xml' not in z.namelist()\n"
                                                      "for n in z.namelist():\n"
                                                      "    assert b'calcChain' not in z.read(n), n\n"),
                 path(QStringLiteral("dropped.xlsx"))});
    check.waitForFinished(60000);
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString();
}

TEST_F(SpreadsheetWorkbookTest, SavingWithoutWritesCopiesEveryEntry)
{
    SpreadsheetWorkbook book;
    book.LoadFromFile(path(QStringLiteral("styled.xlsx")));
    book.SaveToFile(path(QStringLiteral("copy.xlsx")));
    EXPECT_EQ(WorkbookFixtures::Entries(path(QStringLiteral("copy.xlsx"))),
              WorkbookFixtures::Entries(path(QStringLiteral("styled.xlsx"))));
}

TEST_F(SpreadsheetWorkbookTest, XlsIsReadAndSavedOnlyAsXlsx)
{
    SpreadsheetWorkbook book;
    book.LoadFromFile(path(QStringLiteral("book.xls")));
    EXPECT_EQ(book.CellText(0, 0, 0), QStringLiteral("Name"));
    EXPECT_EQ(book.CellText(0, 1, 0), QStringLiteral("2.5"));
    // The fixture's default settings apply here, with a decimal point and the day first: 2 January
    // 2020.
    EXPECT_EQ(book.CellText(0, 0, 1), QStringLiteral("02.01.2020"));
    book.SetCellText(0, 0, 2, QStringLiteral("new"));

    EXPECT_EQ(errorOf([&] { book.SaveToFile(path(QStringLiteral("book.xls"))); }),
              QStringLiteral("Saving .xls files is not supported; save as .xlsx"));
    EXPECT_TRUE(errorOf([&] { book.SaveToFile(path(QStringLiteral("book.ods"))); })
                    .contains(QStringLiteral("is not a .xls or .xlsx file")));
    // The refused saves must leave the changes pending, so that the save as .xlsx below still
    // writes them.
    EXPECT_TRUE(book.Modified());

    book.SaveToFile(path(QStringLiteral("book.xlsx")));
    const QJsonObject data = WorkbookFixtures::Read(path(QStringLiteral("book.xlsx"))).value("Data").toObject();
    EXPECT_EQ(data.value("A1").toArray().at(0).toString(), QStringLiteral("Name"));
    // Numbers and dates must cross over as values and not as the texts CellText shows: 2.5 comes
    // back as a number, and the date as a timestamp instead of 02.01.2020.
    EXPECT_EQ(data.value("B1").toArray().at(0).toDouble(), 2.5);
    EXPECT_EQ(data.value("A2").toArray().at(0).toString(), QStringLiteral("2020-01-02T00:00:00"));
    EXPECT_EQ(data.value("A3").toArray().at(0).toString(), QStringLiteral("new"));
}

// The reference must read as the literal text &i; and stay so through a save. Each entity repeats
// the one before it ten times: a has 10 characters, b 100, and so on up to i with 10^9.
TEST_F(SpreadsheetWorkbookTest, EntitiesOfADocumentTypeAreNeverExpanded)
{
    // A sheet that declares an entity growing to a billion characters.
    const QString file = path(QStringLiteral("entities.xlsx"));
    QProcess make;
    // Copies values.xlsx entry by entry and alters only the second sheet: the declarations go in
    // front of its root element, and the text of B2 becomes a reference to the last entity.
    make.start(SpreadsheetFixtures::Python(),
               {QStringLiteral("-c"),
                QStringLiteral("import sys, zipfile\n"
                               "src = zipfile.ZipFile(sys.argv[1])\n"
                               "out = zipfile.ZipFile(sys.argv[2], 'w', zipfile.ZIP_DEFLATED)\n"
                               "decl = '<!DOCTYPE worksheet [<!ENTITY a \"aaaaaaaaaa\">' + ''.join(\n"
                               "    '<!ENTITY %s \"%s\">' % (chr(98 + i), ('&%s;' % chr(97 + i)) * 10) for i in range(8)) + ']>'\n"
                               "for info in src.infolist():\n"
                               "    data = src.read(info.filename)\n"
                               "    if info.filename == 'xl/worksheets/sheet2.xml':\n"
                               "        data = data.replace(b'<worksheet', decl.encode() + b'<worksheet', 1)\n"
                               "        data = data.replace(b'>second<', b'>&i;<')\n"
                               "    out.writestr(info, data)\n"
                               "out.close()\n"),
                path(QStringLiteral("values.xlsx")), file});
    make.waitForFinished(60000);
    ASSERT_EQ(make.exitCode(), 0) << make.readAllStandardError().toStdString();

    SpreadsheetWorkbook book;
    book.LoadFromFile(file);
    EXPECT_EQ(book.CellText(1, 1, 1), QStringLiteral("&i;"));
    // Writing another cell of the same sheet makes the save produce that sheet anew, so the
    // reference has to survive writing as well as reading.
    book.SetCellText(1, 0, 0, QStringLiteral("written"));
    book.SaveToFile(path(QStringLiteral("saved.xlsx")));
    SpreadsheetWorkbook again;
    again.LoadFromFile(path(QStringLiteral("saved.xlsx")));
    EXPECT_EQ(again.CellText(1, 0, 0), QStringLiteral("written"));
    EXPECT_EQ(again.CellText(1, 1, 1), QStringLiteral("&i;"));
}

// A new workbook has one sheet, so index 1 is the first past the end. Columns run from 0 to 16383
// and rows from 0 to 1048575, and the cases take the first value beyond. Reading and writing must
// refuse with the same message, and a refused write must not mark the workbook as modified.
TEST_F(SpreadsheetWorkbookTest, PositionsOutsideTheWorkbookRaise)
{
    SpreadsheetWorkbook book;
    const struct
    {
        int sheet, col, row;
        QString message;
    } cases[] = {
        {1, 0, 0, QStringLiteral("Sheet index 1 out of range")},
        {-1, 0, 0, QStringLiteral("Sheet index -1 out of range")},
        {0, -1, 0, QStringLiteral("Cell at col -1 row 0 is out of range")},
        {0, 16384, 0, QStringLiteral("Cell at col 16384 row 0 is out of range")},
        {0, 0, 1048576, QStringLiteral("Cell at col 0 row 1048576 is out of range")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(errorOf([&] { book.SetCellText(c.sheet, c.col, c.row, QStringLiteral("v")); }), c.message);
        EXPECT_EQ(errorOf([&] { book.CellText(c.sheet, c.col, c.row); }), c.message);
    }
    EXPECT_FALSE(book.Modified());
}

TEST_F(SpreadsheetWorkbookTest, PackagesPastTheirBoundsAreRefusedAndTheWorkbookStays)
{
    SpreadsheetFixtures::Run(WorkbookFixtures::Script, {QStringLiteral("many"), path(QStringLiteral("many.xlsx")),
                                                        QString::number(ZipPackage::MaxEntries + 1)});
    // The division turns the byte limit into mebibytes: 268435456 / 1048576 is 256, so the script
    // is given 257, the smallest whole number past the limit.
    SpreadsheetFixtures::Run(WorkbookFixtures::Script,
                             {QStringLiteral("huge"), path(QStringLiteral("huge.xlsx")),
                              QString::number(ZipPackage::MaxEntryBytes / (1024 * 1024) + 1)});
    SpreadsheetWorkbook book;
    // The witness for the last check: it is still there only if a failed load leaves the old
    // content in place.
    book.SetCellText(0, 0, 0, QStringLiteral("kept"));
    EXPECT_TRUE(errorOf([&] { book.LoadFromFile(path(QStringLiteral("many.xlsx"))); })
                    .contains(QStringLiteral("more than 10000 entries")));
    EXPECT_TRUE(errorOf([&] { book.LoadFromFile(path(QStringLiteral("huge.xlsx"))); })
                    .contains(QStringLiteral("unpacks to more than 268435456 bytes")));
    EXPECT_TRUE(errorOf([&] { book.LoadFromFile(path(QStringLiteral("missing.xlsx"))); })
                    .contains(QStringLiteral("missing.xlsx")));
    EXPECT_EQ(book.CellText(0, 0, 0), QStringLiteral("kept"));
}

} // namespace
