/*
 * Cuts a page-range text at its commas and stores each piece as "first,last", so "1-3,5" becomes
 * "1,3" and "5,5". The constructor checks no digits; GetItem converts the two halves on every
 * call, and that is where a malformed piece raises.
 */
#include "report/TPagesToPrint.h"

#include "core/support/Exception.h"
#include "report/ReportTexts.h"

#include <limits>

namespace {

// Leading and trailing blanks and control characters off.
QString trimmed(const QString &text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= u' ')
        ++first;
    while (last > first && text.at(last - 1).unicode() <= u' ')
        --last;
    return text.mid(first, last - first);
}

QString normalized(const QString &segment)
{
    // Only the first hyphen separates: "1-2-3" is kept as "1,2-3" and fails on its second half,
    // while "-5" has an empty first half and fails too.
    const qsizetype hyphen = segment.indexOf(u'-');
    if (hyphen < 0)
        return segment + u',' + segment;
    return segment.left(hyphen) + u',' + segment.mid(hyphen + 1);
}

// The platform's string-to-integer conversion: an optional sign and decimal
// digits within the 32-bit range.
qint32 pageNumber(const QString &text)
{
    qsizetype i = text.startsWith(u'+') ? 1 : 0;
    qint64 value = 0;
    if (i == text.size())
        throw EConvertError(ReportTexts::NotAValidInteger.arg(text));
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < u'0' || c > u'9')
            throw EConvertError(ReportTexts::NotAValidInteger.arg(text));
        value = value * 10 + (c - u'0');
        // Tested after every digit, so the 64-bit value cannot overflow however long the text is.
        if (value > std::numeric_limits<qint32>::max())
            throw EConvertError(ReportTexts::NotAValidInteger.arg(text));
    }
    return qint32(value);
}

} // namespace

TPagesToPrint::TPagesToPrint(const QString &ARange)
{
    const QString text = trimmed(ARange).remove(u' ');
    qsizetype start = 0;
    // Empty text gives no entries, and a trailing comma ends the loop; an empty piece between two
    // commas is kept and fails when read.
    while (start < text.size()) {
        const qsizetype comma = text.indexOf(u',', start);
        if (comma < 0) {
            FItems += normalized(text.mid(start));
            break;
        }
        FItems += normalized(text.mid(start, comma - start));
        start = comma + 1;
    }
}

TPrintRange TPagesToPrint::GetItem(int Index) const
{
    // Index must lie between 0 and Count() - 1.
    const QString &entry = FItems.at(Index);
    const qsizetype comma = entry.indexOf(u',');
    return {quint32(pageNumber(entry.left(comma))), quint32(pageNumber(entry.mid(comma + 1)))};
}
