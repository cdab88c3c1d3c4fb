#pragma once

#include <QDateTime>

// Date-time values are doubles counting days since 1899-12-30, the time of
// day being the fraction. Before that day the whole days count backwards
// while the fraction still counts forwards from midnight, so -1.25 is
// 1899-12-29 06:00. Valid values run from 0001-01-01 to 9999-12-31.
//
// Every part of the system builds and takes apart date-times through these
// functions; impossible dates and times raise EConvertError.
namespace DateTimeCodec {

constexpr double MinDate = -693593.0; // 0001-01-01
constexpr double MaxDate = 2958465.0; // 9999-12-31
constexpr qint64 MSecsPerDay = 86400000;

struct DateTimeParts
{
    int year = 1899;
    int month = 12;
    int day = 30;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int msec = 0;
    int dayOfWeek = 7; // 1 = Sunday .. 7 = Saturday
};

bool isLeapYear(int year);
int daysInMonth(int year, int month); // 0 for a month outside 1..12
bool isValidDate(int year, int month, int day);
bool isValidTime(int hour, int minute, int second, int msec);

// Whole days of the date; raises EConvertError for an impossible date.
double encodeDate(int year, int month, int day);
// Fraction of a day; raises EConvertError for an impossible time.
double encodeTime(int hour, int minute, int second, int msec);
bool tryEncodeDate(int year, int month, int day, double *result);
bool tryEncodeTime(int hour, int minute, int second, int msec, double *result);
// A date and a time of day joined into one value (also before 1899-12-30).
double combine(double date, double time);

// The parts of a value, rounded to the millisecond; raises EConvertError
// for a value outside the valid range or not a number.
DateTimeParts decode(double value);
void decodeDate(double value, int *year, int *month, int *day);
void decodeTime(double value, int *hour, int *minute, int *second, int *msec);
int dayOfWeek(double value);
double datePart(double value);
double timePart(double value);

// Qt boundary: the calendar fields are taken and given as they are,
// without any time-zone conversion.
double fromQDateTime(const QDateTime &dateTime);
double fromQDate(const QDate &date);
double fromQTime(const QTime &time);
QDateTime toQDateTime(double value);

// The local date-time of the system clock. A change of the time zone is
// seen within a minute, or at once after a tzset().
double now();
double today();

} // namespace DateTimeCodec
