/*
 * Walks a binary workbook sheet by sheet through FreeXL and builds lists of typed cells. XlsHandle
 * owns the library's handle and turns result codes into exceptions that name the file. Each sheet
 * must be made the active one before its size and cells are asked for, because those calls take no
 * sheet index. The size is checked against the cell limit before the first cell of the sheet is
 * read.
 */
#include "platform/spreadsheet/XlsReader.h"

#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "platform/spreadsheet/SpreadsheetTexts.h"

#include <QFile>

#include <freexl.h>

namespace {

// Closes the handle when it goes out of scope, also when a later check raises in the middle of a
// sheet. It cannot be copied, since two owners would close the same handle twice.
class XlsHandle
{
public:
    explicit XlsHandle(const QString &fileName)
        : m_fileName(fileName)
    {
        check(freexl_open(QFile::encodeName(fileName).constData(), &m_handle));
    }
    ~XlsHandle()
    {
        if (m_handle)
            freexl_close(m_handle);
    }
    XlsHandle(const XlsHandle &) = delete;
    XlsHandle &operator=(const XlsHandle &) = delete;

    void check(int result) const
    {
        if (result != FREEXL_OK)
            fail(SpreadsheetTexts::XlsError.arg(result));
    }
    [[noreturn]] void fail(const QString &reason) const
    {
        throw Exception(SpreadsheetTexts::NotAWorkbook.arg(m_fileName, reason));
    }
    const void *get() const { return m_handle; }

private:
    QString m_fileName;
    const void *m_handle = nullptr;
};

// "YYYY-MM-DD", "YYYY-MM-DD HH:MM:SS" or "HH:MM:SS" as a date-time.
double parseDateTime(const char *value)
{
    const QByteArray t(value);
    double result = 0;
    qsizetype timeAt = 0;
    // A dash at position 4 tells a date from a bare time, where that position belongs to the
    // minutes. "2024-03-05 06:07:08" gives the date from the first 10 characters and the time from
    // position 11 on. "06:07:08" skips this branch and is read from position 0.
    if (t.size() >= 10 && t.at(4) == '-') {
        result = DateTimeCodec::encodeDate(t.mid(0, 4).toInt(), t.mid(5, 2).toInt(), t.mid(8, 2).toInt());
        timeAt = 11;
    }
    // A date alone has 10 characters, fewer than the 19 needed here, and so keeps the time at 0.
    if (t.size() >= timeAt + 8) {
        result += DateTimeCodec::encodeTime(t.mid(timeAt, 2).toInt(), t.mid(timeAt + 3, 2).toInt(),
                                            t.mid(timeAt + 6, 2).toInt(), 0);
    }
    return result;
}

SheetCell toCell(const FreeXL_CellValue &value)
{
    // Whole numbers are widened to double, so later code meets a single number type. Dates arrive
    // from the library as text and are parsed back. Types not listed give a default cell, which
    // the caller tests for Empty.
    switch (value.type) {
    case FREEXL_CELL_INT:
        return {TCellKind::Number, Variant(static_cast<double>(value.value.int_value))};
    case FREEXL_CELL_DOUBLE:
        return {TCellKind::Number, Variant(value.value.double_value)};
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return {TCellKind::Text, Variant(QString::fromUtf8(value.value.text_value))};
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return {TCellKind::DateTime, Variant::fromDateTime(parseDateTime(value.value.text_value))};
    default:
        return {};
    }
}

} // namespace

Workbook ReadXlsWorkbook(const QString &FileName, const SpreadsheetSettings &Limits)
{
    XlsHandle xls(FileName);
    unsigned int protection = 0;
    // Asked before the sheets are touched; a failed query is passed over, and only a clear answer
    // that the workbook is protected stops the reading.
    if (freexl_get_info(xls.get(), FREEXL_BIFF_PASSWORD, &protection) == FREEXL_OK
        && protection == FREEXL_BIFF_OBFUSCATED)
        xls.fail(QStringLiteral("the workbook is protected"));
    unsigned int sheetCount = 0;
    xls.check(freexl_get_info(xls.get(), FREEXL_BIFF_SHEET_COUNT, &sheetCount));
    Workbook workbook;
    qint64 cellCount = 0;
    for (unsigned short index = 0; index < sheetCount; ++index) {
        Worksheet sheet;
        const char *name = nullptr;
        xls.check(freexl_get_worksheet_name(xls.get(), index, &name));
        sheet.Name = QString::fromUtf8(name);
        xls.check(freexl_select_active_worksheet(xls.get(), index));
        unsigned int rows = 0;
        unsigned short columns = 0;
        xls.check(freexl_worksheet_dimensions(xls.get(), &rows, &columns));
        // Counts the full rectangle, empty cells included, in 64 bits so the product cannot wrap.
        // With the default limit of 20,000,000, a sheet of 65536 rows and 256 columns (16,777,216
        // cells) passes, but a second one raises.
        cellCount += qint64(rows) * columns;
        if (cellCount > Limits.MaxCells)
            xls.fail(SpreadsheetTexts::TooManyCells.arg(Limits.MaxCells));
        for (unsigned int row = 0; row < rows; ++row) {
            QList<SheetCell> cells;
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(xls.get(), row, column, &value) != FREEXL_OK)
                    continue;
                SheetCell cell = toCell(value);
                if (cell.Kind == TCellKind::Empty)
                    continue;
                // Fills the gap with empty cells so that the list position is the column: after
                // column 0, a cell in column 3 makes the list 4 long. Columns rise, so this never
                // shrinks the list.
                cells.resize(column + 1);
                cells[column] = std::move(cell);
            }
            sheet.Rows.append(std::move(cells));
        }
        // Empty rows between filled ones must stay, as the position in the list is the row number;
        // only those at the end can go.
        while (!sheet.Rows.isEmpty() && sheet.Rows.constLast().isEmpty())
            sheet.Rows.removeLast();
        workbook.append(std::move(sheet));
    }
    return workbook;
}
