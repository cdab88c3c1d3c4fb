/*
 * Builds day-count doubles from calendar fields and takes them apart again. Encoding checks the
 * fields, counts days from 1970-01-01 and shifts them by EpochOffset. decode undoes this, and the
 * other readers of parts go through it, except datePart and timePart, which split the number
 * without a range check. The Qt conversions and the clock readers end in the same encode
 * functions, so the same field checks hold for them. The shared state is the time at which now
 * last refreshed the zone rules.
 */
#include "core/values/DateTimeCodec.h"

#include "core/support/Exception.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <ctime>

namespace DateTimeCodec {

namespace {
// 1899-12-30 counted from 1970-01-01.
constexpr qint64 EpochOffset = -25569;

// Days since 1970-01-01 of a proleptic Gregorian date.
qint64 daysFromCivil(qint64 y, int m, int d)
{
    // Counting years from March puts the leap day at the end, and an era of 400 years has 146097
    // days. For 1970-01-01 y becomes 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080
    // - 719468 is 0.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void civilFromDays(qint64 z, int *year, int *month, int *day)
{
    z += 719468;
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const qint64 doe = z - era * 146097;
    // Takes out the leap days gathered so far, so that dividing by 365 gives the year of the era:
    // doe 135080 becomes 134991, and that gives 369.
    const qint64 yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const qint64 doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const qint64 mp = (5 * doy + 2) / 153;
    const int d = int(doy - (153 * mp + 2) / 5 + 1);
    const int m = int(mp < 10 ? mp + 3 : mp - 9);
    *year = int(yoe + era * 400 + (m <= 2));
    *month = m;
    *day = d;
}

[[noreturn]] void throwOutOfRange(double value)
{
    throw EConvertError(QStringLiteral("The value %1 is not a valid date and time.")
                            .arg(value, 0, 'g', 17));
}
} // namespace

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The 0 makes isValidDate refuse every day of an impossible month.
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

bool isValidDate(int year, int month, int day)
{
    return year >= 1 && year <= 9999 && day >= 1 && day <= daysInMonth(year, month);
}

bool isValidTime(int hour, int minute, int second, int msec)
{
    return hour >= 0 && hour < 24 && minute >= 0 && minute < 60 && second >= 0 && second < 60
           && msec >= 0 && msec < 1000;
}

bool tryEncodeDate(int year, int month, int day, double *result)
{
    // On failure *result keeps its value.
    if (!isValidDate(year, month, day))
        return false;
    *result = double(daysFromCivil(year, month, day) - EpochOffset);
    return true;
}

bool tryEncodeTime(int hour, int minute, int second, int msec, double *result)
{
    if (!isValidTime(hour, minute, second, msec))
        return false;
    // 06:00 is 21600000 ms, which makes 0.25.
    const qint64 ms = ((qint64(hour) * 60 + minute) * 60 + second) * 1000 + msec;
    *result = double(ms) / double(MSecsPerDay);
    return true;
}

double encodeDate(int year, int month, int day)
{
    double result = 0;
    if (!tryEncodeDate(year, month, day, &result))
        throw EConvertError(QStringLiteral("Invalid date: year %1, month %2, day %3.")
                                .arg(year)
                                .arg(month)
                                .arg(day));
    return result;
}

double encodeTime(int hour, int minute, int second, int msec)
{
    double result = 0;
    if (!tryEncodeTime(hour, minute, second, msec, &result))
        throw EConvertError(
            QStringLiteral("Invalid time: hour %1, minute %2, second %3, millisecond %4.")
                .arg(hour)
                .arg(minute)
                .arg(second)
                .arg(msec));
    return result;
}

double combine(double date, double time)
{
    // Before day 0 the fraction grows away from zero: day -1 and 0.25 make -1.25, not -0.75.
    return date < 0 ? date - time : date + time;
}

DateTimeParts decode(double value)
{
    // Truncation goes towards zero, so -693593.5 is still noon of the first valid day; hence the
    // lower bound lies a whole day below MinDate. The test comes before the cast to qint64, which
    // is undefined for doubles beyond its range.
    if (!std::isfinite(value) || value <= MinDate - 1 || value >= MaxDate + 1)
        throwOutOfRange(value);
    const double whole = std::trunc(value);
    qint64 day = qint64(whole);
    qint64 ms = std::llround(std::fabs(value - whole) * double(MSecsPerDay));
    if (ms >= MSecsPerDay) { // rounded up to the next midnight
        ms -= MSecsPerDay;
        ++day;
    }
    // Rounding up in the last half millisecond of 9999-12-31 steps past the range.
    if (day > qint64(MaxDate))
        throwOutOfRange(value);

    DateTimeParts parts;
    civilFromDays(day + EpochOffset, &parts.year, &parts.month, &parts.day);
    parts.msec = int(ms % 1000);
    parts.second = int(ms / 1000 % 60);
    parts.minute = int(ms / 60000 % 60);
    parts.hour = int(ms / 3600000);
    // Day 0 is a Saturday: 6 + 1 gives 7. The second modulo lifts negative remainders: for day -8,
    // -2 becomes 5 and the result is 6, a Friday.
    parts.dayOfWeek = int(((day + 6) % 7 + 7) % 7) + 1;
    return parts;
}

void decodeDate(double value, int *year, int *month, int *day)
{
    const DateTimeParts parts = decode(value);
    *year = parts.year;
    *month = parts.month;
    *day = parts.day;
}

void decodeTime(double value, int *hour, int *minute, int *second, int *msec)
{
    const DateTimeParts parts = decode(value);
    *hour = parts.hour;
    *minute = parts.minute;
    *second = parts.second;
    *msec = parts.msec;
}

int dayOfWeek(double value)
{
    return decode(value).dayOfWeek;
}

double datePart(double value)
{
    // Rounds towards zero, as decode does: -1.25 gives -1, where floor would give -2.
    return std::trunc(value);
}

double timePart(double value)
{
    return std::fabs(value - std::trunc(value));
}

double fromQDate(const QDate &date)
{
    if (!date.isValid())
        throw EConvertError(QStringLiteral("Invalid date."));
    return encodeDate(date.year(), date.month(), date.day());
}

double fromQTime(const QTime &time)
{
    if (!time.isValid())
        throw EConvertError(QStringLiteral("Invalid time."));
    return encodeTime(time.hour(), time.minute(), time.second(), time.msec());
}

double fromQDateTime(const QDateTime &dateTime)
{
    return combine(fromQDate(dateTime.date()), fromQTime(dateTime.time()));
}

QDateTime toQDateTime(double value)
{
    const DateTimeParts p = decode(value);
    return QDateTime(QDate(p.year, p.month, p.day), QTime(p.hour, p.minute, p.second, p.msec));
}

namespace {
// When the time-zone rules were last read (seconds of the system clock).
std::atomic<time_t> zoneRead{0};
} // namespace

// The rules are not read again at every call, as QDateTime's local time
// does (runs read the clock several times each): a changed zone is taken up
// within a minute, or at once after a tzset().
double now()
{
    timespec clock{};
    ::clock_gettime(CLOCK_REALTIME, &clock);
    time_t last = zoneRead.load(std::memory_order_relaxed);
    // zoneRead starts at 0, so the first call normally reads the rules; a clock set back triggers
    // it too. The exchange lets one of several threads arriving together do the tzset, which
    // localtime_r is not bound to do itself.
    if ((clock.tv_sec - last >= 60 || clock.tv_sec < last)
        && zoneRead.compare_exchange_strong(last, clock.tv_sec, std::memory_order_relaxed))
        ::tzset();
    tm local{};
    ::localtime_r(&clock.tv_sec, &local);
    // A leap second counts as the last second of its minute.
    const int second = std::min(local.tm_sec, 59);
    return combine(encodeDate(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday),
                   encodeTime(local.tm_hour, local.tm_min, second, int(clock.tv_nsec / 1000000)));
}

double today()
{
    return fromQDate(QDate::currentDate());
}

} // namespace DateTimeCodec
