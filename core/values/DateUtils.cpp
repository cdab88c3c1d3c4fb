/*
 * Reads dates and times from text in two ways: by a mask that shows where the parts stand, or by a
 * guess from the separators and the size of the numbers. The mask readers take fixed columns when
 * the mask letters are doubled, and cut the text at a separator when they are single. The guessing
 * readers first note where the separators are and then convert what lies between. Both ways turn
 * digits into numbers through toInteger and leave the encoding to DateTimeCodec; a text that can't
 * be read ends in an exception.
 */
#include "core/values/DateUtils.h"

#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"

#include <QDate>

#include <limits>

namespace {

// A whole number as written: an optional sign and digits, nothing else.
int toInteger(QStringView text)
{
    qsizetype i = 0;
    // A sign alone or an empty text has no digits and is refused below. That is also how a part
    // missing from the text comes to light.
    const bool negative = !text.isEmpty() && text[0] == u'-';
    if (!text.isEmpty() && (text[0] == u'-' || text[0] == u'+'))
        ++i;
    qint64 value = 0;
    const bool hasDigits = i < text.size();
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Stopping once the value exceeds the int range keeps the 64-bit sum from overflowing,
        // however many digits follow.
        if (c < u'0' || c > u'9' || value > std::numeric_limits<int>::max())
            break;
        value = value * 10 + (c - u'0');
    }
    // The range is tested again because the loop checks it only before adding a digit:
    // "2147483648" runs to its end and is caught here. The sign is applied later, so the lowest
    // int is refused as well.
    if (!hasDigits || i != text.size() || value > std::numeric_limits<int>::max())
        throw EConvertError(QStringLiteral("\"%1\" is not a valid integer.").arg(text));
    return int(negative ? -value : value);
}

// The part of a fixed-width text at a mask position.
int fixedPart(const QString &text, const QString &mask, qsizetype position, qsizetype length)
{
    // Positions in the mask are columns in the text. Only the columns asked for have to exist, so
    // a longer text passes.
    if (position + length > text.size())
        throw EConvertError(
            QStringLiteral("The text %1 is shorter than the mask %2.").arg(text, mask));
    return toInteger(QStringView(text).mid(position, length));
}

// The text before the first separator, between the first and the second,
// and after the second.
void cutInThree(QStringView text, QChar separator, QStringView parts[3])
{
    // The parts are views into `text`. "1.2" gives "1", "2" and an empty third part; separators
    // beyond the second stay inside the third.
    const qsizetype first = text.indexOf(separator);
    if (first < 0) {
        parts[0] = text;
        parts[1] = parts[2] = QStringView();
        return;
    }
    parts[0] = text.left(first);
    const qsizetype second = text.indexOf(separator, first + 1);
    if (second < 0) {
        parts[1] = text.mid(first + 1);
        parts[2] = QStringView();
        return;
    }
    parts[1] = text.mid(first + 1, second - first - 1);
    parts[2] = text.mid(second + 1);
}

// Positions of the three letters ordered by the mask: which part of the
// text holds the first, the second and the third letter. Gives false when
// no letter comes first.
bool maskOrder(qsizetype a, qsizetype b, qsizetype c, int order[3])
{
    // order[k] is the index of the text part holding letter k (a, b, c).
    if (a < b && a < c) {
        order[0] = 0;
        order[1] = b < c ? 1 : 2;
        order[2] = b < c ? 2 : 1;
    } else if (b < a && b < c) {
        // For the mask "m/d/yyyy" the positions of d, m and y are 2, 0 and 4. The month comes
        // first, so the order becomes 1, 0, 2: the day is in part 1, the month in part 0, the year
        // in part 2.
        order[1] = 0;
        order[0] = a < c ? 1 : 2;
        order[2] = a < c ? 2 : 1;
    } else if (c < a && c < b) {
        order[2] = 0;
        order[0] = a < b ? 1 : 2;
        order[1] = a < b ? 2 : 1;
    } else {
        return false;
    }
    return true;
}

} // namespace

// The mask letters are matched in lower case. Day and month must be both doubled, for fixed
// columns, or both single, for parts cut at a separator; a mix such as "dd.m.yyyy" is refused.
double StrToDateByMask(const QString &text, const QString &mask)
{
    const qsizetype pd = mask.indexOf(u'd');
    const qsizetype pm = mask.indexOf(u'm');
    const qsizetype pdd = mask.indexOf(QLatin1StringView("dd"));
    const qsizetype pmm = mask.indexOf(QLatin1StringView("mm"));
    const qsizetype pyy = mask.indexOf(QLatin1StringView("yy"));
    const qsizetype pyyyy = mask.indexOf(QLatin1StringView("yyyy"));

    int year = 0, month = 0, day = 0;
    // Fixed columns need no separator: "ddmmyyyy" reads "05032021" as 5, 3 and 2021.
    if (pdd >= 0 && pmm >= 0) {
        day = fixedPart(text, mask, pdd, 2);
        month = fixedPart(text, mask, pmm, 2);
        // The four-letter year is tested first, because "yy" is also found inside "yyyy" and would
        // read 2021 as 20.
        if (pyyyy >= 0) {
            year = fixedPart(text, mask, pyyyy, 4);
        } else if (pyy >= 0) {
            const int twoDigits = fixedPart(text, mask, pyy, 2);
            // The turn is fixed at 80, apart from the regional window: 79 gives 2079, 80 gives
            // 1980.
            year = twoDigits < 80 ? 2000 + twoDigits : 1900 + twoDigits;
        } else {
            year = QDate::currentDate().year();
        }
    } else if (pd >= 0 && pm >= 0 && pdd < 0 && pmm < 0) {
        // The character before the later of the two letters is the separator: in "d.m.yyyy" the m
        // stands at 2, so it is the dot at 1. The two positions differ and neither is negative, so
        // the index is at least 0.
        const QChar separator = mask.at(qMax(pd, pm) - 1);
        // A mask without a year reads it last, where the text has none.
        const qsizetype py = pyyyy >= 0 ? pyyyy : pyy >= 0 ? pyy : mask.size();
        int order[3];
        if (!maskOrder(pd, pm, py, order))
            throw Exception(QStringLiteral("Unable to parse date mask ") + mask + u'.');
        QStringView parts[3];
        cutInThree(text, separator, parts);
        day = toInteger(parts[order[0]]);
        month = toInteger(parts[order[1]]);
        year = toInteger(parts[order[2]]);
    } else {
        throw Exception(QStringLiteral("Unable to parse date mask ") + mask + u'.');
    }
    return DateTimeCodec::encodeDate(year, month, day);
}

// Works like StrToDateByMask, but hour, minute and second must all be in the mask, all doubled or
// all single. Minutes are "n"; an "m" has no meaning here. Milliseconds are zero.
double StrToTimeByMask(const QString &text, const QString &mask)
{
    const qsizetype ph = mask.indexOf(u'h');
    const qsizetype pn = mask.indexOf(u'n');
    const qsizetype ps = mask.indexOf(u's');
    const qsizetype phh = mask.indexOf(QLatin1StringView("hh"));
    const qsizetype pnn = mask.indexOf(QLatin1StringView("nn"));
    const qsizetype pss = mask.indexOf(QLatin1StringView("ss"));

    int hour = 0, minute = 0, second = 0;
    if (phh >= 0 && pnn >= 0 && pss >= 0) {
        hour = fixedPart(text, mask, phh, 2);
        minute = fixedPart(text, mask, pnn, 2);
        second = fixedPart(text, mask, pss, 2);
    } else if (ph >= 0 && pn >= 0 && ps >= 0 && phh < 0 && pnn < 0 && pss < 0) {
        // Found from the hour and minute letters: "h:n:s" gives the colon at 1.
        const QChar separator = mask.at(qMax(ph, pn) - 1);
        int order[3];
        if (!maskOrder(ph, pn, ps, order))
            throw Exception(QStringLiteral("Unable to parse time mask ") + mask + u'.');
        QStringView parts[3];
        cutInThree(text, separator, parts);
        hour = toInteger(parts[order[0]]);
        minute = toInteger(parts[order[1]]);
        second = toInteger(parts[order[2]]);
    } else {
        throw Exception(QStringLiteral("Unable to parse time mask ") + mask + u'.');
    }
    return DateTimeCodec::encodeTime(hour, minute, second, 0);
}

// Finds exactly two separators, converts the three numbers around them and then settles their
// order, by `format` if one is given, otherwise by the numbers themselves.
double GuessStrToDate(const QString &text, const QString &format, const RegionalSettings &settings)
{
    qsizetype separators[2] = {-1, -1};
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Whatever is neither digit nor blank counts as a separator, and the two may differ, as in
        // "5.3/2021". A minus sign is therefore a separator too, not a sign.
        if (c == u' ' || (c >= u'0' && c <= u'9'))
            continue;
        if (count == 2)
            throw Exception(QStringLiteral("Too many separators in the string ") + text + u'.');
        separators[count++] = i;
    }
    if (count < 2)
        throw Exception(QStringLiteral("Cannot find two separators in the string ") + text + u'.');

    auto part = [&text](qsizetype from, qsizetype to) {
        // Blanks around a number are dropped, so "5. 3. 2021" is read; a blank between two digits
        // still fails in toInteger.
        return toInteger(QStringView(text).mid(from, to - from).trimmed());
    };
    const int first = part(0, separators[0]);
    const int second = part(separators[0] + 1, separators[1]);
    const int third = part(separators[1] + 1, text.size());

    int year = 0, month = 0, day = 0;
    auto ymd = [&] { year = first, month = second, day = third; };
    auto dmy = [&] { day = first, month = second, year = third; };
    auto mdy = [&] { month = first, day = second, year = third; };

    if (!format.isEmpty()) {
        const qsizetype py = format.indexOf(u'y');
        const qsizetype pd = format.indexOf(u'd');
        const qsizetype pm = format.indexOf(u'm', 0, Qt::CaseInsensitive);
        if (py < 0 || pd < 0 || pm < 0)
            throw Exception(QStringLiteral("Cannot find all date parts in format ") + format
                            + u'.');
        // The letter that comes first picks one of three fixed orders.
        if (py < pd && py < pm)
            ymd();
        else if (pd < py && pd < pm)
            dmy();
        else if (pm < py && pm < pd)
            mdy();
        else
            throw Exception(QStringLiteral("Unknown format ") + format + u'.');
    } else if (first > 1000) {
        ymd();
    } else {
        // Without a format, a year has to be above 1000 and stand first or last, so "5.3.21" is
        // refused.
        if (third <= 1000)
            throw Exception(QStringLiteral("Cannot find year part in the string ") + text + u'.');
        // A number of 13 or more can't be a month: "25.3.2021" has the day first, "3/25/2021" the
        // month.
        if (first >= 13) {
            dmy();
        } else if (second >= 13) {
            mdy();
        } else {
            // Both numbers could be months, as in "5/3/2021", so the regional short date decides:
            // 5 March if its day comes first, otherwise 3 May.
            const qsizetype pd = settings.ShortDateFormat.indexOf(u'd', 0, Qt::CaseInsensitive);
            const qsizetype pm = settings.ShortDateFormat.indexOf(u'm', 0, Qt::CaseInsensitive);
            if (pd >= 0 && (pm < 0 || pd < pm))
                dmy();
            else
                mdy();
        }
    }

    double date = 0;
    if (!DateTimeCodec::tryEncodeDate(year, month, day, &date))
        throw EConvertError(QStringLiteral("Cannot convert string ") + text
                            + QStringLiteral(" to date."));
    return date;
}

// One to three separators give hours and minutes, then seconds, then milliseconds. Any character
// but a digit separates, a blank included.
double GuessStrToTime(const QString &text)
{
    qsizetype separators[4] = {-1, -1, -1, -1};
    int count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c >= u'0' && c <= u'9')
            continue;
        if (count == 3)
            throw Exception(QStringLiteral("Too many time separators in the string: ") + text);
        separators[count++] = i;
    }
    if (count == 0)
        throw Exception(QStringLiteral("There is no time separator in the string: ") + text);

    const QStringView view(text);
    // After the last separator the part runs to the end of the text. An empty part, as in "10:",
    // fails in toInteger.
    auto between = [&](int index) { // the text after separator `index` up to the next
        const qsizetype from = separators[index] + 1;
        const qsizetype to = index + 1 < count ? separators[index + 1] : text.size();
        return toInteger(view.mid(from, to - from));
    };
    const int hour = toInteger(view.left(separators[0]));
    const int minute = between(0);
    const int second = count >= 2 ? between(1) : 0;
    // Taken as a whole number, not as a fraction: "10:20:30.5" means 5 milliseconds.
    const int msec = count >= 3 ? between(2) : 0;
    return DateTimeCodec::encodeTime(hour, minute, second, msec);
}

double GuessStrToDateTime(const QString &text, const RegionalSettings &settings)
{
    // The first blank splits date from time, so here the date can't hold blanks of its own. A
    // second blank in a row would go to GuessStrToTime as a separator with no hour before it, and
    // fail.
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return GuessStrToDate(text, QString(), settings);
    const double date = GuessStrToDate(text.left(blank), QString(), settings);
    const double time = GuessStrToTime(text.mid(blank + 1));
    return DateTimeCodec::combine(date, time);
}
