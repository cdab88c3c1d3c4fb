// Reading every field of a 1,000,000-row table of 10 columns, and appending
// 100,000 rows to a new table, with the dBASE table against shapelib's DBF
// functions on the same files in the same binary.

#include "core/values/DateTimeCodec.h"
#include "platform/data/TDBFTable.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <shapefil.h>

#include <cstdlib>

namespace {

// The read benchmarks also check their row count against this number, so a table cut short is not
// measured as a fast one.
constexpr int readRows = 1000000;
constexpr int appendRows = 100000;

// NAME C(20), CITY C(20), CODE C(8), NOTE C(30), ID N(11), QTY N(11),
// YEAR N(11), PRICE N(20,6), RATE N(20,6), DAY D: about 160 bytes a row.
void AddColumns(DBFHandle dbf)
{
    // The order here fixes the column numbers used by the writers and readers below: NAME is 0,
    // DAY is 9.
    DBFAddField(dbf, "NAME", FTString, 20, 0);
    DBFAddField(dbf, "CITY", FTString, 20, 0);
    DBFAddField(dbf, "CODE", FTString, 8, 0);
    DBFAddField(dbf, "NOTE", FTString, 30, 0);
    DBFAddField(dbf, "ID", FTInteger, 11, 0);
    DBFAddField(dbf, "QTY", FTInteger, 11, 0);
    DBFAddField(dbf, "YEAR", FTInteger, 11, 0);
    DBFAddField(dbf, "PRICE", FTDouble, 20, 6);
    DBFAddField(dbf, "RATE", FTDouble, 20, 6);
    // "D" is the dBASE letter for a date, stored as eight digits in the form YYYYMMDD.
    DBFAddNativeFieldType(dbf, "DAY", 'D', 8, 0);
}

// The remainder keeps the number to four digits, so the longest text, "A note on row 9972", has 18
// characters and fits the 30 of NOTE. Row 9973 starts again at 0.
QByteArray Text(const char *prefix, int i)
{
    return QByteArray(prefix) + QByteArray::number(i % 9973);
}

// Row 123456 gets ID 123457, QTY 456, YEAR 1996, PRICE 234.56 and RATE 825 / 7, stored with six
// decimals as 117.857143. BM_DBFTable_Append repeats these formulas, and the two must stay alike
// for a fair comparison.
void WriteShapelibRow(DBFHandle dbf, int row)
{
    DBFWriteStringAttribute(dbf, row, 0, Text("Name ", row).constData());
    DBFWriteStringAttribute(dbf, row, 1, Text("City ", row).constData());
    DBFWriteStringAttribute(dbf, row, 2, Text("C", row).constData());
    DBFWriteStringAttribute(dbf, row, 3, Text("A note on row ", row).constData());
    DBFWriteIntegerAttribute(dbf, row, 4, row + 1);
    DBFWriteIntegerAttribute(dbf, row, 5, row % 1000);
    DBFWriteIntegerAttribute(dbf, row, 6, 1990 + row % 30);
    DBFWriteDoubleAttribute(dbf, row, 7, (row % 100000) / 100.0);
    DBFWriteDoubleAttribute(dbf, row, 8, (row % 997) / 7.0);
    DBFWriteStringAttribute(dbf, row, 9, "20201118");
}

struct ReadTable
{
    // Declared before path, whose initialiser uses it. The folder is deleted with this object, so
    // the object must outlive every reader of the file.
    QTemporaryDir dir;
    QString path = dir.filePath("big.dbf");

    ReadTable()
    {
        DBFHandle dbf = DBFCreateEx(path.toLocal8Bit().constData(), "LDID/87");
        if (!dbf)
            std::abort();
        AddColumns(dbf);
        for (int row = 0; row < readRows; ++row)
            WriteShapelibRow(dbf, row);
        // Closing writes out the last row and the header's record count; the file is complete only
        // after this.
        DBFClose(dbf);
    }
};

const ReadTable &readTable()
{
    // The million rows are written once, at the first call, and both read benchmarks share the
    // file.
    static ReadTable table;
    return table;
}

void BM_DBFTable_ReadAllFields(benchmark::State &state)
{
    // Fetched before the loop, so that making the table is not part of the measured time.
    const QString path = readTable().path;
    for (auto _ : state) {
        TDBFTable table;
        table.SetTableName(path);
        table.SetReadOnly(true);
        table.Open();
        int rows = 0;
        qint64 sum = 0;
        for (; !table.Eof(); table.Next()) {
            // Asking each field for its value makes the table decode it; the sum counts the fields
            // that are not null.
            for (int i = 0; i < table.FieldCount(); ++i)
                sum += table.Fields(i)->Value().isNull() ? 0 : 1;
            ++rows;
        }
        if (rows != readRows)
            state.SkipWithError("wrong row count");
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * readRows);
}

void BM_Shapelib_ReadAllFields(benchmark::State &state)
{
    const QByteArray path = readTable().path.toLocal8Bit();
    for (auto _ : state) {
        DBFHandle dbf = DBFOpen(path.constData(), "rb");
        // This count includes records marked as deleted, which the loop skips; WriteShapelibRow
        // marks none.
        const int rows = DBFGetRecordCount(dbf);
        qint64 sum = 0;
        for (int row = 0; row < rows; ++row) {
            if (DBFIsRecordDeleted(dbf, row))
                continue;
            // Columns are read by their type: 0 to 3 as text, 4 to 6 as integers, 7 and 8 as
            // doubles, and the date in 9 as text. The returned text lies in a buffer the library
            // reuses, so its first character is taken at once.
            for (int i = 0; i < 4; ++i)
                sum += DBFReadStringAttribute(dbf, row, i)[0];
            for (int i = 4; i < 7; ++i)
                sum += DBFReadIntegerAttribute(dbf, row, i);
            for (int i = 7; i < 9; ++i)
                sum += qint64(DBFReadDoubleAttribute(dbf, row, i));
            sum += DBFReadStringAttribute(dbf, row, 9)[0];
        }
        DBFClose(dbf);
        if (rows != readRows)
            state.SkipWithError("wrong row count");
        // Keeps the compiler from dropping the reads as unused work.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * readRows);
}

void BM_DBFTable_Append(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("new.dbf");
    // The same day as the "20201118" of the shapelib rows, encoded once outside the loop.
    const double day = DateTimeCodec::encodeDate(2020, 11, 18);
    for (auto _ : state) {
        TDBFTable table;
        table.SetTableName(path);
        // Fields are defined in the same order as in AddColumns, because the rows below are filled
        // by position.
        for (const char *name : {"NAME", "CITY"})
            table.FieldDefs().Add(name, ftString, 20);
        table.FieldDefs().Add("CODE", ftString, 8);
        table.FieldDefs().Add("NOTE", ftString, 30);
        for (const char *name : {"ID", "QTY", "YEAR"})
            table.FieldDefs().Add(name, ftInteger);
        for (const char *name : {"PRICE", "RATE"})
            table.FieldDefs().Add(name, ftFloat);
        table.FieldDefs().Add("DAY", ftDate);
        table.CreateTable();
        table.Open();
        for (int row = 0; row < appendRows; ++row) {
            // Every row is one Append and Post pair, with its ten fields set in between.
            table.Append();
            table.Fields(0)->SetValue(QString::fromLatin1(Text("Name ", row)));
            table.Fields(1)->SetValue(QString::fromLatin1(Text("City ", row)));
            table.Fields(2)->SetValue(QString::fromLatin1(Text("C", row)));
            table.Fields(3)->SetValue(QString::fromLatin1(Text("A note on row ", row)));
            table.Fields(4)->SetValue(row + 1);
            table.Fields(5)->SetValue(row % 1000);
            table.Fields(6)->SetValue(1990 + row % 30);
            table.Fields(7)->SetValue((row % 100000) / 100.0);
            table.Fields(8)->SetValue((row % 997) / 7.0);
            table.Fields(9)->SetValue(Variant::fromDateTime(day));
            table.Post();
        }
        // Closing is inside the timed loop, as it is for shapelib, so both times include finishing
        // the file.
        table.Close();
    }
    state.SetItemsProcessed(state.iterations() * appendRows);
}

void BM_Shapelib_Append(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("new.dbf").toLocal8Bit();
    for (auto _ : state) {
        DBFHandle dbf = DBFCreateEx(path.constData(), "LDID/87");
        AddColumns(dbf);
        for (int row = 0; row < appendRows; ++row)
            WriteShapelibRow(dbf, row);
        DBFClose(dbf);
    }
    state.SetItemsProcessed(state.iterations() * appendRows);
}

} // namespace

// Three passes over 1,000,000 rows give 3,000,000 items; real time is used so that waiting for the
// disk counts.
BENCHMARK(BM_DBFTable_ReadAllFields)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Shapelib_ReadAllFields)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_DBFTable_Append)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Shapelib_Append)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Supplies main, so no Qt application object is created in this program.
BENCHMARK_MAIN();
