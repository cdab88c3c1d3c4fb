/*
 * Checks the spreadsheet reader against python's xlrd, which reads the same generated workbooks
 * and serves as the reference. expectSameAsXlrd walks both results sheet by sheet and hands each
 * pair of cells to expectCell. Other tests pin down single cells, or build damaged, oversized or
 * unsupported files and expect an exception with a telling message. SetUp creates the sample books
 * in a temporary directory and skips the test where the python packages are missing.
 */
#include "tests/support/SpreadsheetFixtures.h"

#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "platform/spreadsheet/SpreadsheetReader.h"

#include <QFile>
#include <QJsonObject>
#include <QProcess>

#include <cmath>

namespace {

// Rounding comes before the split so that a carry reaches the date. For 1.9999999, times 86400 is
// 172799.99, which rounds to 172800 and gives day 2 at 00:00:00; split first, it would stay on day
// 1 at 23:59:59.
QString isoText(double dateTime)
{
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
    // Round to the second, as xlrd does.
    const double rounded = std::round(dateTime * 86400.0) / 86400.0;
    DateTimeCodec::decodeDate(rounded, &year, &month, &day);
    DateTimeCodec::decodeTime(rounded, &hour, &minute, &second, &msec);
    return QString::asprintf("%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
}

// One cell as xlrd reads it against ours.
void expectCell(const QJsonArray &expected, const SheetCell &cell, const QString &where)
{
    // An expected cell is a pair of kind and value. For a date the value is itself a pair, the day
    // number and its ISO text.
    const QString kind = expected.at(0).toString();
    const QJsonValue value = expected.at(1);
    // Adds the cell's position and kind to a failure below, which would otherwise name only this
    // helper's line.
    SCOPED_TRACE(where.toStdString() + " " + kind.toStdString());
    if (kind == u"empty") {
        EXPECT_EQ(cell.Kind, TCellKind::Empty);
    } else if (kind == u"text") {
        // The kind is asserted first so that the value is not read as a type it does not hold. The
        // assertion leaves only this helper, and the caller goes on with the next cell.
        ASSERT_EQ(cell.Kind, TCellKind::Text);
        EXPECT_EQ(cell.Value.toText(), value.toString());
    } else if (kind == u"number") {
        ASSERT_EQ(cell.Kind, TCellKind::Number);
        EXPECT_DOUBLE_EQ(cell.Value.toDouble(), value.toDouble());
    } else if (kind == u"boolean") {
        ASSERT_EQ(cell.Kind, TCellKind::Boolean);
        EXPECT_EQ(cell.Value.toBool(), value.toBool());
    } else if (kind == u"error") {
        ASSERT_EQ(cell.Kind, TCellKind::Error);
        EXPECT_EQ(cell.Value.toText(), value.toString());
    } else if (kind == u"date") {
        ASSERT_EQ(cell.Kind, TCellKind::DateTime);
        ASSERT_TRUE(cell.Value.isDateTime());
        const double serial = value.toArray().at(0).toDouble();
        const QString iso = value.toArray().at(1).toString();
        // Below 1.0 there is no date part, and the two readers use different days for it. mid(10)
        // drops the ten characters of the date and compares the rest, such as T12:00:00.
        if (serial >= 1.0) {
            EXPECT_EQ(isoText(cell.Value.toDateTime()), iso);
        } else {
            // A time of day: xlrd puts it on its day 0, we on the base day.
            EXPECT_EQ(isoText(cell.Value.toDateTime()).mid(10), iso.mid(10));
            // Pins down our side of the difference: the value stays a bare fraction of a day.
            EXPECT_LT(cell.Value.toDateTime(), 1.0);
        }
    } else {
        ADD_FAILURE() << "unknown kind";
    }
}

void expectSameAsXlrd(const QString &fileName)
{
    const QJsonArray sheets = SpreadsheetFixtures::ReadWithXlrd(fileName);
    // Without this, an empty reference would let the loops below check nothing and pass.
    ASSERT_FALSE(sheets.isEmpty());
    const Workbook workbook = ReadWorkbook(fileName);
    ASSERT_EQ(workbook.size(), sheets.size());
    for (int s = 0; s < sheets.size(); ++s) {
        const QJsonObject sheet = sheets.at(s).toObject();
        const Worksheet &ours = workbook.at(s);
        EXPECT_EQ(ours.Name, sheet.value(QStringLiteral("name")).toString());
        const QJsonArray rows = sheet.value(QStringLiteral("rows")).toArray();
        // Our rows may be fewer, and shorter, than those of xlrd, but never more. The loops run
        // over the reference's size, so Cell is also asked for places past our own rows and has to
        // answer with an empty cell there.
        EXPECT_LE(ours.Rows.size(), rows.size());
        for (int r = 0; r < rows.size(); ++r) {
            const QJsonArray cells = rows.at(r).toArray();
            if (r < ours.Rows.size()) {
                EXPECT_LE(ours.Rows.at(r).size(), cells.size());
            }
            for (int c = 0; c < cells.size(); ++c)
                expectCell(cells.at(c).toArray(), ours.Cell(r, c), QStringLiteral("%1!R%2C%3").arg(ours.Name).arg(r + 1).arg(c + 1));
        }
    }
}

class SpreadsheetReaderTest : public ::testing::Test
{
protected:
    // Runs for each test, so the tests can add or cut files without disturbing one another. The
    // skip comes first because Make needs the python packages.
    void SetUp() override
    {
        if (!SpreadsheetFixtures::Available())
            GTEST_SKIP() << "python3 with openpyxl, xlwt and xlrd is not installed";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(SpreadsheetFixtures::Make(dir.path()));
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // Raises, and the message names the file and holds Part.
    void expectFailure(const QString &fileName, const QString &part,
                       const SpreadsheetSettings &limits = SpreadsheetSettings())
    {
        try {
            ReadWorkbook(fileName, limits);
            // ADD_FAILURE records the failure without throwing, so the handler below is not
            // entered for it.
            ADD_FAILURE() << "no failure for " << fileName.toStdString();
        } catch (const Exception &e) {
            EXPECT_TRUE(e.message().contains(part)) << e.message().toStdString();
        }
    }

    // A zip with the given parts, written by python's zipfile.
    void writeZip(const QString &fileName, const QString &pythonParts)
    {
        // pythonParts is the source text of a python dict, from part name to content, and replaces
        // %1 in the script. The file name travels as an argument of its own, and no shell is
        // involved, so neither needs shell quoting.
        QProcess process;
        process.start(SpreadsheetFixtures::Python(),
                      {QStringLiteral("-c"),
                       QStringLiteral("import sys, zipfile\n"
                                      "z = zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED)\n"
                                      "parts = %1\n"
                                      "for name, data in parts.items(): z.writestr(name, data)\n"
                                      "z.close()\n")
                           .arg(pythonParts),
                       fileName});
        process.waitForFinished(60000);
        ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }

    // Deletes the directory and the files in it when the fixture is destroyed at the end of the
    // test.
    QTemporaryDir dir;
};

TEST_F(SpreadsheetReaderTest, XlsxReadsAsXlrdReadsIt)
{
    expectSameAsXlrd(path(QStringLiteral("book.xlsx")));
}

TEST_F(SpreadsheetReaderTest, Xlsx1904ReadsAsXlrdReadsIt)
{
    expectSameAsXlrd(path(QStringLiteral("book1904.xlsx")));
}

TEST_F(SpreadsheetReaderTest, XlsReadsAsXlrdReadsIt)
{
    expectSameAsXlrd(path(QStringLiteral("book.xls")));
}

// Rows and columns count from zero, so Cell(3, 1) is B4. In the 1900 date system, day number 32
// means 1 February 1900, but counting from 30 December 1899 that day is 33, hence the shift by
// one. From 61, 1 March 1900, both counts agree.
TEST_F(SpreadsheetReaderTest, XlsxCellsKeepTheirKinds)
{
    const Workbook book = ReadWorkbook(path(QStringLiteral("book.xlsx")));
    ASSERT_EQ(book.size(), 4);
    const Worksheet &data = book.at(0);
    EXPECT_EQ(data.Cell(3, 1).Kind, TCellKind::Number); // the formula's cached value
    EXPECT_EQ(data.Cell(3, 1).Value.toDouble(), 6.0);
    EXPECT_EQ(data.Cell(0, 2).Kind, TCellKind::Empty); // the empty header cell
    // Before the missing 29th February 1900 the day numbers move up by one.
    EXPECT_EQ(data.Cell(3, 3).Value.toDateTime(), DateTimeCodec::encodeDate(1900, 2, 1));
    const Worksheet &specials = book.at(1);
    EXPECT_EQ(specials.Cell(2, 1).Value.toText(), QStringLiteral("Hello world")); // runs joined, phonetics not
    EXPECT_EQ(specials.Cell(3, 1).Value.toDateTime(), DateTimeCodec::encodeDate(1900, 3, 1));
    // A bare time is not shifted although it lies below 61: noon stays 0.5.
    EXPECT_EQ(specials.Cell(4, 1).Value.toDateTime(), 0.5);
    EXPECT_EQ(specials.Cell(9, 5).Value.toText(), QStringLiteral("far"));
    // A sheet without cells is still listed in the book, just with no rows.
    EXPECT_TRUE(book.at(2).Rows.isEmpty());
    EXPECT_EQ(book.at(3).Cell(2, 1).Value.toText(), QStringLiteral("beta")); // inline strings
}

TEST_F(SpreadsheetReaderTest, TruncatedFilesFailWithAMessage)
{
    for (const QString &name : {QStringLiteral("book.xlsx"), QStringLiteral("book.xls")}) {
        QFile whole(path(name));
        ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
        // Half a file keeps a valid beginning but loses its end, where a zip archive has its
        // directory.
        const QByteArray half = whole.readAll().left(whole.size() / 2);
        // Keeps the extension of the source, giving cut.xlsx and cut.xls, so both formats are
        // tried under their own names.
        const QString cut = path(QStringLiteral("cut.") + name.section(u'.', -1));
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(half);
        // Closing writes out the buffered bytes; the reader opens the file by name right after.
        out.close();
        // The path is passed twice: as the file to read and as the text that the message must
        // contain.
        expectFailure(cut, cut);
    }
}

TEST_F(SpreadsheetReaderTest, APartPastTheSizeLimitFails)
{
    // 64 MiB of blanks pack into a few hundred KiB.
    const QString bomb = path(QStringLiteral("bomb.xlsx"));
    writeZip(bomb, QStringLiteral(
                       "{'xl/workbook.xml': '<workbook><sheets><sheet name=\"S\" r:id=\"r1\"/></sheets></workbook>',"
                       " 'xl/_rels/workbook.xml.rels': '<Relationships><Relationship Id=\"r1\" "
                       "Type=\"x/worksheet\" Target=\"s.xml\"/></Relationships>',"
                       " 'xl/s.xml': '<worksheet>' + ' ' * (64 << 20) + '</worksheet>'}"));
    SpreadsheetSettings limits;
    // The limit of 16 MiB counts the unpacked size: the part unpacks to more than 64 MiB, while
    // the archive on disk is far smaller than the limit.
    limits.MaxPartBytes = 16 << 20;
    // The message has to name the setting, so that a user knows what to raise.
    expectFailure(bomb, QStringLiteral("MaxSpreadsheetPartBytes"), limits);
}

TEST_F(SpreadsheetReaderTest, CellsPastTheCountLimitFail)
{
    // One cell far down and right stands for a sheet full of empty ones.
    const QString far = path(QStringLiteral("far.xlsx"));
    writeZip(far, QStringLiteral(
                      "{'xl/workbook.xml': '<workbook><sheets><sheet name=\"S\" r:id=\"r1\"/></sheets></workbook>',"
                      " 'xl/_rels/workbook.xml.rels': '<Relationships><Relationship Id=\"r1\" "
                      "Type=\"x/worksheet\" Target=\"s.xml\"/></Relationships>',"
                      " 'xl/s.xml': '<worksheet><sheetData><row r=\"900000\"><c r=\"XFD900000\"><v>1</v></c>"
                      "</row></sheetData></worksheet>'}"));
    // The file holds a single cell, yet it breaks a limit of 100000, so the places before it count
    // as well. They do not count as a full rectangle: 900000 rows by 16384 columns would be over
    // 14 billion, and a limit of two million is enough below.
    SpreadsheetSettings limits;
    limits.MaxCells = 100000;
    expectFailure(far, QStringLiteral("MaxSpreadsheetCells"), limits);
    limits.MaxCells = 2000000;
    const Workbook book = ReadWorkbook(far, limits);
    // XFD is column 16384 and the row is 900000, so the zero-based indexes are one less each.
    EXPECT_EQ(book.at(0).Cell(899999, 16383).Value.toDouble(), 1.0);
}

TEST_F(SpreadsheetReaderTest, XlsBooleansReadAsNumbers)
{
    // The .xls library does not tell Boolean cells from numbers.
    const QString file = path(QStringLiteral("flags.xls"));
    // Writes its own small book with xlwt: two Booleans, and a text to show that its neighbours do
    // not change how it reads.
    QProcess process;
    process.start(SpreadsheetFixtures::Python(),
                  {QStringLiteral("-c"),
                   QStringLiteral("import sys, xlwt\n"
                                  "b = xlwt.Workbook(); s = b.add_sheet('F')\n"
                                  "s.write(0, 0, True); s.write(0, 1, False); s.write(0, 2, 'x')\n"
                                  "b.save(sys.argv[1])\n"),
                   file});
    process.waitForFinished(60000);
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const Workbook book = ReadWorkbook(file);
    ASSERT_EQ(book.size(), 1);
    // True comes back as the number 1 and False as 0, so a caller cannot count on the Boolean kind
    // for this format.
    EXPECT_EQ(book.at(0).Cell(0, 0).Kind, TCellKind::Number);
    EXPECT_EQ(book.at(0).Cell(0, 0).Value.toDouble(), 1.0);
    EXPECT_EQ(book.at(0).Cell(0, 1).Value.toDouble(), 0.0);
    EXPECT_EQ(book.at(0).Cell(0, 2).Value.toText(), QStringLiteral("x"));
}

TEST_F(SpreadsheetReaderTest, OtherFilesFail)
{
    expectFailure(path(QStringLiteral("missing.xlsx")), QStringLiteral("missing.xlsx"));
    // The content is a copy of the book that reads well as .xls, so it is the name's extension
    // that makes the reader refuse it.
    const QString csv = path(QStringLiteral("book.csv"));
    QFile(path(QStringLiteral("book.xls"))).copy(csv);
    expectFailure(csv, QStringLiteral("book.csv"));
}

} // namespace
