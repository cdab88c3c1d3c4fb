/*
 * Writes date-times as text and reads them back, both driven by one token list made from the
 * pattern. tokenize cuts a pattern into fields, separators and literals, and tokensOf keeps recent
 * lists per thread. Formatting decodes the value once and appends text token by token. Parsing
 * walks the same tokens over the trimmed text, collects numbers in a Fields record, then fills in
 * defaults, the century and the twelve-hour clock before encoding. A change in tokenizing
 * therefore shifts reading and writing together.
 */
#include "core/values/DateTimeFormat.h"

#include "core/support/Exception.h"
#include "core/support/TextBuffer.h"
#include "core/values/DateTimeCodec.h"

#include <QDate>
#include <QList>

namespace {

struct Token
{
    // The order of the kinds matters: isDateField, isTimeField and isNumberField test ranges of
    // it. A new kind has to go inside the range it belongs to.
    enum Kind : quint8 {
        Literal,
        Day,
        Day2,
        DayShort,
        DayLong,
        Month,
        Month2,
        MonthShort,
        MonthLong,
        Year2,
        Year4,
        Hour,
        Hour2,
        Minute,
        Minute2,
        Second,
        Second2,
        Msec,
        Msec3,
        AmPm,
        DateSeparator,
        TimeSeparator,
    } kind;
    // A view into the tokenized pattern, so a token must not outlive that string.
    QStringView text; // a literal; for AmPm the whole "am/pm" as written
};

// A QList: Qt 6.4's QVarLengthArray loses its heap buffer when more tokens
// than its inline ones are moved or assigned.
using Tokens = QList<Token>;

// Pattern letters are ASCII; other characters stay as they are.
char16_t lowerAscii(QChar c)
{
    const char16_t u = c.unicode();
    return u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u;
}

// Counts the same letter from `i` on without regard to case, so "Mm" is a run of two. The result
// is at least 1; `i` must lie inside the pattern.
qsizetype runLength(QStringView pattern, qsizetype i)
{
    const char16_t c = lowerAscii(pattern[i]);
    qsizetype n = 1;
    while (i + n < pattern.size() && lowerAscii(pattern[i + n]) == c)
        ++n;
    return n;
}

// Does not fail on odd patterns: what is no field or separator becomes a literal. Runs longer than
// the widest field are split, so "ddddd" gives DayLong followed by Day. A new branch has to
// advance `i`, or the loop would not end.
Tokens tokenize(QStringView pattern)
{
    Tokens tokens;
    bool afterHour = false; // an "m" right after an hour means minutes
    // Literals, separators and am/pm are pushed without this lambda and leave afterHour as it is,
    // so the colon in "hh:mm" does not stop "mm" from meaning minutes. A field other than an hour
    // clears it: in "hh:nn mm" the "mm" is a month.
    auto field = [&](Token::Kind kind) {
        tokens.push_back({kind, {}});
        afterHour = kind == Token::Hour || kind == Token::Hour2;
    };
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        const char16_t lower = lowerAscii(c);
        const qsizetype run = runLength(pattern, i);
        switch (lower) {
        case u'"':
        case u'\'': {
            // The literal ends at the same kind of quote that opened it, so the other kind may
            // stand inside. An unclosed quote takes the rest of the pattern; `i` then lands past
            // the end and the loop stops.
            qsizetype end = pattern.indexOf(c, i + 1);
            if (end < 0)
                end = pattern.size();
            tokens.push_back({Token::Literal, pattern.mid(i + 1, end - i - 1)});
            i = end + 1;
            continue;
        }
        case u'd': {
            const qsizetype n = qMin<qsizetype>(run, 4);
            static constexpr Token::Kind kinds[] = {Token::Day, Token::Day2, Token::DayShort,
                                                    Token::DayLong};
            field(kinds[n - 1]);
            i += n;
            continue;
        }
        case u'm': {
            if (afterHour) {
                const qsizetype n = qMin<qsizetype>(run, 2);
                field(n == 2 ? Token::Minute2 : Token::Minute);
                i += n;
                continue;
            }
            const qsizetype n = qMin<qsizetype>(run, 4);
            static constexpr Token::Kind kinds[] = {Token::Month, Token::Month2,
                                                    Token::MonthShort, Token::MonthLong};
            field(kinds[n - 1]);
            i += n;
            continue;
        }
        case u'y': {
            const qsizetype n = qMin<qsizetype>(run, 4);
            // One or two letters give the two-digit year, three or four the four-digit one.
            field(n <= 2 ? Token::Year2 : Token::Year4);
            i += n;
            continue;
        }
        case u'h':
        case u'n':
        case u's': {
            const qsizetype n = qMin<qsizetype>(run, 2);
            Token::Kind kind = lower == u'h'   ? (n == 2 ? Token::Hour2 : Token::Hour)
                               : lower == u'n' ? (n == 2 ? Token::Minute2 : Token::Minute)
                                               : (n == 2 ? Token::Second2 : Token::Second);
            field(kind);
            i += n;
            continue;
        }
        case u'z': {
            const qsizetype n = run >= 3 ? 3 : 1;
            field(n == 3 ? Token::Msec3 : Token::Msec);
            i += n;
            continue;
        }
        case u'a':
            // mid() stops at the end of the pattern, so a shorter rest such as "am" fails the
            // comparison and its letters become literals.
            if (pattern.mid(i, 5).compare(u"am/pm", Qt::CaseInsensitive) == 0) {
                tokens.push_back({Token::AmPm, pattern.mid(i, 5)});
                i += 5;
                continue;
            }
            break;
        case u'/':
            tokens.push_back({Token::DateSeparator, {}});
            ++i;
            continue;
        case u':':
            tokens.push_back({Token::TimeSeparator, {}});
            ++i;
            continue;
        default:
            break;
        }
        // Two blanks in a pattern become two literals. On reading, the first takes the whole run
        // of blanks in the text and the second is content with none.
        tokens.push_back({Token::Literal, pattern.mid(i, 1)});
        ++i;
    }
    return tokens;
}

// Programs use few patterns, over and over: the tokens of the last few are
// kept per thread (they point into the kept copy of their pattern).
const Tokens &tokensOf(QStringView pattern)
{
    struct Entry
    {
        QString pattern;
        Tokens tokens;
        bool filled = false;
    };
    // One cache per thread, so no lock is needed. A miss overwrites the slots in turn.
    thread_local Entry cache[4];
    thread_local int next = 0;
    for (Entry &entry : cache) {
        if (entry.filled && entry.pattern == pattern)
            return entry.tokens;
    }
    // The returned reference points into this slot, and the fourth later miss on the same thread
    // fills it anew. Callers use the list at once and don't keep it.
    Entry &entry = cache[next];
    next = (next + 1) % 4;
    entry.pattern = pattern.toString();
    // Tokenizes the kept copy, not the argument: the caller's string may be gone at the next hit,
    // as with the pattern that textToDateTime builds locally. For the same reason the copy has to
    // be stored first.
    entry.tokens = tokenize(entry.pattern);
    entry.filled = true;
    return entry.tokens;
}

// Collects the digits from the lowest up and writes them backwards after the padding. The width
// counts digits without the sign: 7 at width 3 gives "007", -5 at width 2 gives "-05". A longer
// number is not cut.
void appendNumber(TextBuffer &out, int value, int width)
{
    char buffer[12];
    int n = 0;
    unsigned v = unsigned(value < 0 ? -value : value);
    // The loop body runs once even for zero, which gives the digit "0".
    do {
        buffer[n++] = char('0' + v % 10);
        v /= 10;
    } while (v);
    if (value < 0)
        out += u'-';
    for (int i = n; i < width; ++i)
        out += u'0';
    while (n)
        out += QLatin1Char(buffer[--n]);
}

bool isBlank(QStringView text)
{
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    // An empty literal, from a pair of quotes with nothing between, is not blank: readFields then
    // compares it as text and consumes nothing, where a blank one would skip spaces.
    return !text.isEmpty();
}

// Takes in the day and month names as well as the numbers; the date separator lies outside the
// range.
bool isDateField(Token::Kind k)
{
    return k >= Token::Day && k <= Token::Year4;
}

bool isTimeField(Token::Kind k)
{
    return k >= Token::Hour && k <= Token::AmPm;
}

// The fields that are read as digits, so names and am/pm are left out. readFields asks this of the
// token after a year.
bool isNumberField(Token::Kind k)
{
    return (k >= Token::Day && k <= Token::Msec3) && k != Token::DayShort && k != Token::DayLong
           && k != Token::MonthShort && k != Token::MonthLong;
}

// Puts the year into the hundred years that start `window` years before the current one. With the
// current year 2025 and a window of 50 the base is 1975: 80 becomes 1980, while 30 first becomes
// 1930, lies below the base and moves to 2030. A window of zero or less means the current century.
int expandTwoDigitYear(int year, const RegionalSettings &rs)
{
    const int current = QDate::currentDate().year();
    const int window = rs.TwoDigitYearCenturyWindow;
    if (window <= 0)
        return year + current / 100 * 100;
    const int base = current - window;
    year += base / 100 * 100;
    if (year < base)
        year += 100;
    return year;
}

// Matches one of the names at `pos`, longest first; gives its 1-based index.
int matchName(QStringView text, qsizetype *pos, const QStringList &longNames,
              const QStringList &shortNames)
{
    int best = 0;
    qsizetype bestLength = 0;
    for (const QStringList *names : {&longNames, &shortNames}) {
        for (int i = 0; i < names->size(); ++i) {
            const QString &name = names->at(i);
            // The longest match wins, so "March" is not taken as "Mar" with "ch" left over. At
            // equal length the earlier find stays. Without a match the result is 0 and `pos` does
            // not move.
            if (name.size() > bestLength && !name.isEmpty()
                && text.mid(*pos, name.size()).compare(name, Qt::CaseInsensitive) == 0) {
                best = i + 1;
                bestLength = name.size();
            }
        }
    }
    *pos += bestLength;
    return best;
}

// What readFields found in the text. -1 marks a number that was not read, so parseDateTime can
// tell a missing field from a zero.
struct Fields
{
    int year = -1, month = -1, day = -1;
    int hour = -1, minute = -1, second = -1, msec = -1;
    // The digits as typed, since the value alone can't tell "25", which goes through the century
    // window, from "0025", which stays the year 25.
    int yearDigits = 0;
    int ampm = 0; // 1 am, 2 pm
    bool dateRead = false;
    bool timeRead = false;
};

// Reads up to `maxDigits` digits and stops early at another character, so "5/3" fits "dd/mm".
// Returns false when no digit is there. The callers ask for four digits at most, which keeps the
// sum far from overflow.
bool readNumber(QStringView text, qsizetype *pos, int maxDigits, int *value, int *digits = nullptr)
{
    int n = 0;
    int v = 0;
    while (*pos < text.size() && n < maxDigits && text[*pos] >= u'0' && text[*pos] <= u'9') {
        v = v * 10 + (text[*pos].unicode() - u'0');
        ++*pos;
        ++n;
    }
    if (digits)
        *digits = n;
    *value = v;
    return n > 0;
}

// Whether the tokens from `from` on may stay unread when the text ends.
bool restIsOptional(const Tokens &tokens, qsizetype from, const Fields &f)
{
    // With "dd.mm.yyyy hh:nn:ss", the text "05.03.2021" may stop before the whole time, and
    // "05.03.2021 10:20" before the seconds. "05.03.2021 10" fails, because minutes are still due
    // once a time has begun. A day or month still to come fails too.
    for (qsizetype i = from; i < tokens.size(); ++i) {
        switch (tokens[i].kind) {
        case Token::Day:
        case Token::Day2:
        case Token::DayShort:
        case Token::DayLong:
        case Token::Month:
        case Token::Month2:
        case Token::MonthShort:
        case Token::MonthLong:
            return false;
        case Token::Hour:
        case Token::Hour2:
        case Token::Minute:
        case Token::Minute2:
            if (f.timeRead || !f.dateRead)
                return false;
            break;
        default:
            break;
        }
    }
    return true;
}

bool readFields(QStringView text, const Tokens &tokens, const RegionalSettings &rs, Fields *f)
{
    qsizetype pos = 0;
    for (qsizetype t = 0; t < tokens.size(); ++t) {
        const Token &token = tokens[t];
        // This test has to come before the two flags are set: a token the text no longer reaches
        // must not count as read, or restIsOptional would take an absent time for one already
        // begun.
        if (pos >= text.size())
            return restIsOptional(tokens, t, *f);
        if (isDateField(token.kind))
            f->dateRead = true;
        if (isTimeField(token.kind))
            f->timeRead = true;
        bool ok = true;
        switch (token.kind) {
        case Token::Literal:
            if (isBlank(token.text)) {
                while (pos < text.size() && text[pos].isSpace())
                    ++pos;
            } else {
                // When the text is shorter than the literal, mid() gives a shorter piece and the
                // comparison fails, so the position moved past the end is not used.
                ok = text.mid(pos, token.text.size()).compare(token.text, Qt::CaseInsensitive) == 0;
                pos += token.text.size();
            }
            break;
        case Token::DateSeparator:
            ok = text[pos++] == rs.DateSeparator;
            break;
        case Token::TimeSeparator:
            ok = text[pos++] == rs.TimeSeparator;
            break;
        case Token::Day:
        case Token::Day2:
            ok = readNumber(text, &pos, 2, &f->day);
            break;
        case Token::Month:
        case Token::Month2:
            ok = readNumber(text, &pos, 2, &f->month);
            break;
        case Token::Year2:
        case Token::Year4: {
            // "yy" reads a four-digit year too, unless digits of another
            // field follow directly ("yymmdd").
            const bool packed = t + 1 < tokens.size() && isNumberField(tokens[t + 1].kind);
            // A four-letter year keeps its width even when packed: "yyyymmdd" reads "20210305" as
            // 2021, 3 and 5. "yymmdd" has to stop after two digits to read "210305".
            const int width = token.kind == Token::Year2 && packed ? 2 : 4;
            ok = readNumber(text, &pos, width, &f->year, &f->yearDigits);
            break;
        }
        case Token::Hour:
        case Token::Hour2:
            ok = readNumber(text, &pos, 2, &f->hour);
            break;
        case Token::Minute:
        case Token::Minute2:
            ok = readNumber(text, &pos, 2, &f->minute);
            break;
        case Token::Second:
        case Token::Second2:
            ok = readNumber(text, &pos, 2, &f->second);
            break;
        case Token::Msec:
        case Token::Msec3:
            ok = readNumber(text, &pos, 3, &f->msec);
            break;
        case Token::DayShort:
        case Token::DayLong:
            // The weekday name has to be a known one, long or short, but it is neither stored nor
            // compared with the date.
            ok = matchName(text, &pos, rs.LongDayNames, rs.ShortDayNames) > 0;
            break;
        case Token::MonthShort:
        case Token::MonthLong:
            f->month = matchName(text, &pos, rs.LongMonthNames, rs.ShortMonthNames);
            ok = f->month > 0;
            break;
        case Token::AmPm: {
            const QStringView two = text.mid(pos, 2);
            if (two.compare(u"am", Qt::CaseInsensitive) == 0)
                f->ampm = 1;
            else if (two.compare(u"pm", Qt::CaseInsensitive) == 0)
                f->ampm = 2;
            else
                ok = false;
            pos += 2;
            break;
        }
        }
        if (!ok)
            return false;
    }
    // Text left over after the last token is a mismatch.
    return pos >= text.size();
}

// Does the work for parse, tryParse and textToDateTime. `result` is written only on success and
// `error` only on failure.
bool parseDateTime(QStringView text, QStringView pattern, const RegionalSettings &rs,
                   double *result, QString *error)
{
    const QStringView trimmed = text.trimmed();
    const Tokens &tokens = tokensOf(pattern);
    Fields f;
    if (trimmed.isEmpty() || !readFields(trimmed, tokens, rs, &f)) {
        *error = QStringLiteral("The text \"%1\" does not match the date and time format \"%2\".")
                     .arg(text, pattern);
        return false;
    }

    // The pattern decides whether there is a date, not the text. A pattern of time fields alone
    // leaves the date part at 0.
    bool hasDate = false;
    for (const Token &token : tokens)
        hasDate = hasDate || isDateField(token.kind);
    double date = 0;
    if (hasDate) {
        int year = f.year;
        // The missing year has to be tested first: its digit count is 0, so the next branch would
        // send -1 through the century window.
        if (year < 0)
            year = QDate::currentDate().year();
        else if (f.yearDigits <= 2)
            year = expandTwoDigitYear(year, rs);
        const int month = f.month < 0 ? 1 : f.month;
        const int day = f.day < 0 ? 1 : f.day;
        if (!DateTimeCodec::tryEncodeDate(year, month, day, &date)) {
            *error = QStringLiteral("The text \"%1\" is not a valid date.").arg(text);
            return false;
        }
    }
    int hour = qMax(f.hour, 0);
    // Hour 12 goes to 0 before the afternoon is added, so "12 am" gives 0, "12 pm" gives 12 and "3
    // pm" gives 15.
    if (f.ampm != 0 && hour <= 12) {
        if (hour == 12)
            hour = 0;
        if (f.ampm == 2)
            hour += 12;
    } else if (f.ampm != 0) {
        hour = 24; // "13 pm" is no time
    }
    double time = 0;
    if (!DateTimeCodec::tryEncodeTime(hour, qMax(f.minute, 0), qMax(f.second, 0),
                                      qMax(f.msec, 0), &time)) {
        *error = QStringLiteral("The text \"%1\" is not a valid time.").arg(text);
        return false;
    }
    *result = DateTimeCodec::combine(date, time);
    return true;
}

} // namespace

QString DateTimeFormat::format(double dateTime, QStringView pattern, const RegionalSettings &settings)
{
    const DateTimeCodec::DateTimeParts p = DateTimeCodec::decode(dateTime);
    const Tokens &tokens = tokensOf(pattern);
    // Needs a pass of its own, since the hour usually comes before the am/pm that decides how it
    // is written.
    bool twelveHour = false;
    for (const Token &token : tokens)
        twelveHour = twelveHour || token.kind == Token::AmPm;
    // Hours 0 and 12 are both written as 12, and 13 as 1.
    const int hour = twelveHour ? (p.hour % 12 == 0 ? 12 : p.hour % 12) : p.hour;

    TextBuffer out;
    for (const Token &token : tokens) {
        switch (token.kind) {
        case Token::Literal:
            out += token.text;
            break;
        case Token::Day:
            appendNumber(out, p.day, 1);
            break;
        case Token::Day2:
            appendNumber(out, p.day, 2);
            break;
        case Token::DayShort:
            // Days and months count from 1, the name lists from 0. value() gives an empty text
            // when a list is too short, where at() would assert.
            out += settings.ShortDayNames.value(p.dayOfWeek - 1);
            break;
        case Token::DayLong:
            out += settings.LongDayNames.value(p.dayOfWeek - 1);
            break;
        case Token::Month:
            appendNumber(out, p.month, 1);
            break;
        case Token::Month2:
            appendNumber(out, p.month, 2);
            break;
        case Token::MonthShort:
            out += settings.ShortMonthNames.value(p.month - 1);
            break;
        case Token::MonthLong:
            out += settings.LongMonthNames.value(p.month - 1);
            break;
        case Token::Year2:
            appendNumber(out, p.year % 100, 2);
            break;
        case Token::Year4:
            appendNumber(out, p.year, 4);
            break;
        case Token::Hour:
            appendNumber(out, hour, 1);
            break;
        case Token::Hour2:
            appendNumber(out, hour, 2);
            break;
        case Token::Minute:
            appendNumber(out, p.minute, 1);
            break;
        case Token::Minute2:
            appendNumber(out, p.minute, 2);
            break;
        case Token::Second:
            appendNumber(out, p.second, 1);
            break;
        case Token::Second2:
            appendNumber(out, p.second, 2);
            break;
        case Token::Msec:
            appendNumber(out, p.msec, 1);
            break;
        case Token::Msec3:
            appendNumber(out, p.msec, 3);
            break;
        case Token::AmPm: // "am/pm": the suffix in the letter case written
            // The token holds the five characters as written, with the suffixes at 0 and 3:
            // "AM/pm" gives "AM" before noon and "pm" after. The test needs p.hour, because the
            // twelve-hour value no longer tells the halves of the day apart.
            out += p.hour < 12 ? token.text.mid(0, 2) : token.text.mid(3, 2);
            break;
        case Token::DateSeparator:
            out += settings.DateSeparator;
            break;
        case Token::TimeSeparator:
            out += settings.TimeSeparator;
            break;
        }
    }
    return out.toString();
}

// Drops the message and leaves `result` untouched on failure.
bool DateTimeFormat::tryParse(QStringView text, QStringView pattern,
                              const RegionalSettings &settings, double *result)
{
    QString error;
    return parseDateTime(text, pattern, settings, result, &error);
}

double DateTimeFormat::parse(QStringView text, QStringView pattern, const RegionalSettings &settings)
{
    double result = 0;
    QString error;
    if (!parseDateTime(text, pattern, settings, &result, &error))
        throw EConvertError(error);
    return result;
}

QString DateTimeFormat::dateToText(double dateTime, const RegionalSettings &settings)
{
    return format(dateTime, settings.ShortDateFormat, settings);
}

QString DateTimeFormat::timeToText(double dateTime, const RegionalSettings &settings)
{
    return format(dateTime, settings.LongTimeFormat, settings);
}

QString DateTimeFormat::dateTimeToText(double dateTime, const RegionalSettings &settings)
{
    const DateTimeCodec::DateTimeParts p = DateTimeCodec::decode(dateTime);
    QString text = format(dateTime, settings.ShortDateFormat, settings);
    // The test uses the decoded parts, so a time that decodes to zero milliseconds counts as
    // midnight.
    if (p.hour || p.minute || p.second || p.msec) {
        // The same blank joins the two formats in textToDateTime, which is how this text is read
        // back.
        text += u' ';
        text += format(dateTime, settings.LongTimeFormat, settings);
    }
    return text;
}

double DateTimeFormat::textToDate(QStringView text, const RegionalSettings &settings)
{
    return parse(text, settings.ShortDateFormat, settings);
}

double DateTimeFormat::textToTime(QStringView text, const RegionalSettings &settings)
{
    return parse(text, settings.LongTimeFormat, settings);
}

// Tries date and time first, which also accepts a date alone, then the time alone. A text that
// fits both is therefore read as a date.
double DateTimeFormat::textToDateTime(QStringView text, const RegionalSettings &settings)
{
    double result = 0;
    QString error;
    const QString pattern = settings.ShortDateFormat + u' ' + settings.LongTimeFormat;
    if (parseDateTime(text, pattern, settings, &result, &error))
        return result;
    // The second try gets its own message, so that the exception below reports the mismatch with
    // the full date-time pattern.
    QString timeError;
    if (parseDateTime(text, settings.LongTimeFormat, settings, &result, &timeError))
        return result;
    throw EConvertError(error);
}
