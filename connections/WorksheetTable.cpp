/*
 * Turns a worksheet into a table with typed fields: the first row gives the names, the rows below
 * give the types and the values. FromSheet first settles each column's type by scanning all its
 * cells, then converts the rows to fit. WorksheetCellText is the one text form of a cell, used for
 * names, for measuring and for the values of text columns, so the measured length matches what is
 * stored.
 */
#include "connections/WorksheetTable.h"

#include "core/values/DateTimeCodec.h"

#include <QLocale>
#include <QSet>

#include <cmath>

namespace {

// The size of a text field, and also the length above which a column becomes a memo.
constexpr int ProviderTextSize = 255;

QString columnName(const SheetCell &header, int column, QSet<QString> &used)
{
    QString name = header.Kind == TCellKind::Empty ? QString() : WorksheetCellText(header).trimmed();
    if (name.isEmpty())
        name = QStringLiteral("F%1").arg(column + 1);
    QString unique = name;
    // Names are compared without case: after "Name", a second "name" becomes "name1", and the
    // number rises until the result is free. An empty header in the third column gives "F3".
    for (int number = 1; used.contains(unique.toCaseFolded()); ++number)
        unique = name + QString::number(number);
    used.insert(unique.toCaseFolded());
    return unique;
}

TFieldType columnType(const Worksheet &sheet, int column, int *longestText)
{
    TCellKind kind = TCellKind::Empty;
    bool mixed = false;
    *longestText = 0;
    // Row 0 is skipped because it holds the names.
    for (int row = 1; row < sheet.Rows.size(); ++row) {
        const SheetCell cell = sheet.Cell(row, column);
        if (cell.Kind == TCellKind::Empty)
            continue;
        *longestText = std::max<int>(*longestText, WorksheetCellText(cell).size());
        // The first filled cell sets the kind, and a later one of another kind marks the column as
        // mixed. Empty cells do not count.
        if (kind == TCellKind::Empty)
            kind = cell.Kind;
        else if (kind != cell.Kind)
            mixed = true;
    }
    if (!mixed && kind == TCellKind::Number)
        return ftFloat;
    if (!mixed && kind == TCellKind::DateTime)
        return ftDateTime;
    if (!mixed && kind == TCellKind::Boolean)
        return ftBoolean;
    // Mixed, text and error columns end here, as do those without values. A longest text of 255
    // still fits a string field, while 256 needs a memo.
    return *longestText > ProviderTextSize ? ftWideMemo : ftWideString;
}

} // namespace

QString WorksheetCellText(const SheetCell &Cell)
{
    switch (Cell.Kind) {
    case TCellKind::Empty:
        return QString();
    case TCellKind::Number:
        // The shortest form that reads back as the same number, so 0.1 gives "0.1" without stray
        // digits.
        return QString::number(Cell.Value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case TCellKind::Boolean:
        return Cell.Value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TCellKind::DateTime: {
        const double value = Cell.Value.toDateTime();
        int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, msec = 0;
        DateTimeCodec::decodeDate(value, &year, &month, &day);
        DateTimeCodec::decodeTime(value, &hour, &minute, &second, &msec);
        // A value at midnight is written as a date alone; milliseconds are neither tested nor
        // shown.
        if (hour == 0 && minute == 0 && second == 0)
            return QString::asprintf("%04d-%02d-%02d", year, month, day);
        return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute, second);
    }
    case TCellKind::Text:
    case TCellKind::Error:
        return Cell.Value.toText();
    }
    return QString();
}

WorksheetTable WorksheetTable::FromSheet(const Worksheet &Sheet)
{
    WorksheetTable table;
    table.TableName = Sheet.Name + u'$';
    int columns = 0;
    // The longest row sets the column count, so Sheet.Cell is also asked for positions beyond the
    // end of shorter rows.
    for (const QList<SheetCell> &row : Sheet.Rows)
        columns = std::max<int>(columns, row.size());
    // An empty sheet is still a table, of one empty text column.
    columns = std::max(columns, 1);
    QSet<QString> used;
    QList<TFieldType> types;
    for (int column = 0; column < columns; ++column) {
        int longest = 0;
        const TFieldType type = columnType(Sheet, column, &longest);
        const int size = type == ftWideString ? ProviderTextSize : 0;
        // The used set is carried from column to column, which makes a name depend on those to its
        // left.
        table.FieldDefs.Add(columnName(Sheet.Cell(0, column), column, used), type, size);
        types.append(type);
    }
    for (int row = 1; row < Sheet.Rows.size(); ++row) {
        QList<Variant> values;
        values.reserve(columns);
        for (int column = 0; column < columns; ++column) {
            const SheetCell cell = Sheet.Cell(row, column);
            // An empty cell becomes null in a column of any type, not an empty text.
            if (cell.Kind == TCellKind::Empty)
                values.append(Variant::null());
            else if (types.at(column) == ftWideString || types.at(column) == ftWideMemo)
                values.append(Variant(WorksheetCellText(cell)));
            else
                values.append(cell.Value);
        }
        // Each row holds exactly one value per field, in field order.
        table.Rows.append(std::move(values));
    }
    return table;
}
