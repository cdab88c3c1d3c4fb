/*
 * Picks a cell's text form by its Kind, passing the regional settings to each conversion of the
 * value.
 */
#include "platform/spreadsheet/CellText.h"

#include "core/values/DateTimeFormat.h"

#include <charconv>

namespace {

QString shortestNumber(double value, const RegionalSettings &settings)
{
    char buffer[64];
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // std::to_chars writes a dot in any locale, so it is exchanged afterwards: with a comma as
    // separator, 1234.5 becomes "1234,5". No thousands separators are added.
    text.replace(u'.', settings.DecimalSeparator);
    return text;
}

} // namespace

QString CellText(const SheetCell &Cell, const RegionalSettings &Settings)
{
    switch (Cell.Kind) {
    case TCellKind::Empty:
        return QString();
    case TCellKind::Number:
        return shortestNumber(Cell.Value.toDouble(Settings), Settings);
    case TCellKind::Boolean:
        return Cell.Value.toBool(Settings) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case TCellKind::DateTime:
        return DateTimeFormat::dateTimeToText(Cell.Value.toDateTime(Settings), Settings);
    case TCellKind::Text:
    case TCellKind::Error:
        // Both kinds hold their text in Value already.
        break;
    }
    return Cell.Value.toText(Settings);
}
