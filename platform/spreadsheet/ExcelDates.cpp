/*
 * Converts stored day numbers to date-times and tells from a cell's number format whether its
 * number is a date at all. The format test comes in two forms, one for the numbers of built-in
 * formats and one that scans a format code character by character.
 */
#include "platform/spreadsheet/ExcelDates.h"

namespace {

// Day 1 of the 1904 system is 1904-01-02, which is day 1463 after
// 1899-12-30.
constexpr double Offset1904 = 1462.0;
// Below this day number the two counts differ by one: 59 becomes 60, the 28th February 1900. The
// number 60 itself stays 60 and so gives the same day.
constexpr double MissingLeapDay = 60.0;

// Accepts one letter repeated, as in "[h]" or "[mm]", which shows elapsed time; "[Red]" fails at
// its first letter.
bool isElapsedTimeBracket(const QString &inside)
{
    if (inside.isEmpty())
        return false;
    const QChar first = inside.at(0).toLower();
    if (first != u'h' && first != u'm' && first != u's')
        return false;
    for (QChar c : inside)
        if (c.toLower() != first)
            return false;
    return true;
}

} // namespace

double ExcelSerialToDateTime(double Serial, TExcelDateSystem System)
{
    if (System == TExcelDateSystem::Days1904)
        return Serial + Offset1904;
    // A number below 1 has no day to move, so 0.5 remains noon.
    if (Serial >= 1.0 && Serial < MissingLeapDay)
        return Serial + 1.0;
    return Serial;
}

bool IsBuiltInDateFormat(int NumFmtId)
{
    return (NumFmtId >= 14 && NumFmtId <= 22) || (NumFmtId >= 27 && NumFmtId <= 36)
        || (NumFmtId >= 45 && NumFmtId <= 47) || (NumFmtId >= 50 && NumFmtId <= 58);
}

bool IsDateFormatCode(const QString &FormatCode)
{
    if (FormatCode.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0)
        return false;
    int dateLetters = 0;
    int digitPlaceholders = 0;
    for (qsizetype i = 0; i < FormatCode.size(); ++i) {
        const QChar c = FormatCode.at(i);
        if (c == u'"') {
            const qsizetype end = FormatCode.indexOf(u'"', i + 1);
            // A quote without its partner runs to the end of the code, which ends the loop; a
            // bracket does the same below.
            i = end < 0 ? FormatCode.size() : end;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            ++i; // the next character is shown, padded or repeated as is
        } else if (c == u'[') {
            const qsizetype end = FormatCode.indexOf(u']', i + 1);
            const QString inside = FormatCode.mid(i + 1, end < 0 ? -1 : end - i - 1);
            if (isElapsedTimeBracket(inside))
                ++dateLetters;
            i = end < 0 ? FormatCode.size() : end;
        } else if (c == u';') {
            break; // the first section decides
        } else {
            const QChar lower = c.toLower();
            if (lower == u'y' || lower == u'm' || lower == u'd' || lower == u'h' || lower == u's')
                ++dateLetters;
            else if (c == u'0' || c == u'#' || c == u'?')
                ++digitPlaceholders;
            else if (c == u'@')
                return false;
        }
    }
    // The comparison lets a time keep a fraction: "mm:ss.0" has four letters against one
    // placeholder and is a date, while "0.00" has no letter and is not.
    return dateLetters > 0 && dateLetters > digitPlaceholders;
}
