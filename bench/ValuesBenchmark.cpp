// One million numbers and one million date-times, formatted and read back
// by our regional formatters and by the peers on the same data:
// std::to_chars / std::from_chars (the floor: no regional settings, no
// pattern) and QLocale (Qt's regional formatting).

#include "core/values/DateTimeCodec.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/DateUtils.h"
#include "core/values/NumberFormat.h"
#include "core/values/RegionalSettings.h"

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <benchmark/benchmark.h>

#include <charconv>
#include <random>
#include <string>
#include <vector>

namespace {

// Data fills each of its vectors with exactly this many entries and run indexes them from 0 to
// Count - 1 without a bounds check, so both must keep using the same constant.
constexpr int Count = 1000000;

// The decimal comma and dot match what QLocale uses for German, so both sides handle the same
// shape of text. numberTexts is written with these settings and read back with them; a change here
// changes both ends together.
RegionalSettings commaSettings()
{
    RegionalSettings s;
    s.DecimalSeparator = u',';
    s.ThousandSeparator = u'.';
    return s;
}

// The vectors run in parallel: index i stands for the same number, or the same date-time, in each
// form. The loop in the constructor therefore adds one entry to every vector on every pass.
struct Data
{
    std::vector<double> numbers;            // amounts with up to four decimals
    std::vector<std::string> numberChars;   // the same written by std::to_chars
    std::vector<QString> numberTexts;       // the same with a decimal comma
    std::vector<double> dateTimes;          // 1950..2050, whole seconds
    std::vector<QDateTime> qtDateTimes;     // the same as QDateTime
    std::vector<QString> dateTimeTexts;     // "dd.mm.yyyy hh:nn:ss"
    std::vector<std::string> dateTimeChars; // the same as 8-bit text

    Data()
    {
        // The fixed seed gives the same data on each run, so timings can be compared. The
        // distributions are left to the standard library, so another library may draw other values
        // from the same seed.
        std::mt19937_64 random(20260101);
        // Ten-thousandths, both ends included: after the division below the amounts lie between
        // -10,000,000 and 10,000,000, and 123456789 becomes 12345.6789. That is at most 12
        // significant digits.
        std::uniform_int_distribution<long long> amount(-100000000000LL, 100000000000LL);
        std::uniform_int_distribution<int> day(int(DateTimeCodec::encodeDate(1950, 1, 1)),
                                               int(DateTimeCodec::encodeDate(2050, 12, 31)));
        std::uniform_int_distribution<int> second(0, 86399);
        const RegionalSettings comma = commaSettings();
        for (int i = 0; i < Count; ++i) {
            const double n = double(amount(random)) / 10000.0;
            numbers.push_back(n);
            char buffer[64];
            // Without a precision, to_chars writes the shortest text that reads back as the same
            // double. It adds no terminating zero, so the string is built from the buffer and the
            // end pointer.
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, n).ptr;
            numberChars.emplace_back(buffer, end);
            numberTexts.push_back(NumberFormat::floatToText(n, comma));

            // The whole part is the day and the fraction is the time: second 43200 adds 0.5. The
            // largest second, 86399, still gives a fraction below 1, so the day never rolls over.
            const double dt = day(random) + second(random) / 86400.0;
            dateTimes.push_back(dt);
            qtDateTimes.push_back(DateTimeCodec::toQDateTime(dt));
            dateTimeTexts.push_back(
                DateTimeFormat::format(dt, DateTimeFormat::DefaultDateTimePattern, RegionalSettings()));
            // The text is all digits, dots, colons and a space, so its UTF-8 form has one byte per
            // character and DateRead_FromChars can use fixed offsets.
            dateTimeChars.push_back(dateTimeTexts.back().toStdString());
        }
    }
};

// Built on the first call and then shared by all benchmarks in the program.
const Data &data()
{
    static const Data d;
    return d;
}

// Each benchmark iteration is one full pass over the data, so the reported time is for a million
// calls of body. The body is a template parameter, not a std::function, so the compiler can inline
// it and no indirect call is added to the measured work.
template<typename Body>
void run(benchmark::State &state, Body body)
{
    // Fetched before the loop, where the clock is not yet running; otherwise the first benchmark
    // would pay for building the data.
    const Data &d = data();
    for (auto _ : state)
        for (int i = 0; i < Count; ++i)
            body(d, i);
    // Lets the library also report a rate per value. The iteration count is 64-bit, so the product
    // does not overflow int.
    state.SetItemsProcessed(state.iterations() * Count);
}

// ---- numbers to text ----

void NumberPattern_Ours(benchmark::State &state)
{
    const RegionalSettings s = commaSettings();
    run(state, [&](const Data &d, int i) {
        benchmark::DoNotOptimize(NumberFormat::formatFloat(d.numbers[i], NumberFormat::DefaultPattern, s));
    });
}

// Fixed notation with four decimals is comparable to the QLocale version below. The longest
// result, -10000000.0000, has 14 characters, well inside the buffer.
void NumberFixed_ToChars(benchmark::State &state)
{
    run(state, [](const Data &d, int i) {
        char buffer[64];
        auto r = std::to_chars(buffer, buffer + sizeof buffer, d.numbers[i], std::chars_format::fixed, 4);
        benchmark::DoNotOptimize(r.ptr);
    });
}

void NumberFixed_QLocale(benchmark::State &state)
{
    // Created once outside the timed passes, so only formatting is measured. This locale also
    // groups thousands: 12345.6789 becomes 12.345,6789.
    const QLocale locale(QLocale::German, QLocale::Germany);
    run(state, [&](const Data &d, int i) {
        benchmark::DoNotOptimize(locale.toString(d.numbers[i], 'f', 4));
    });
}

void NumberGeneral_Ours(benchmark::State &state)
{
    const RegionalSettings s = commaSettings();
    run(state, [&](const Data &d, int i) {
        benchmark::DoNotOptimize(NumberFormat::floatToText(d.numbers[i], s));
    });
}

void NumberGeneral_ToChars(benchmark::State &state)
{
    run(state, [](const Data &d, int i) {
        char buffer[64];
        // Fifteen significant digits hold every amount in full. The smallest non-zero amount,
        // 0.0001, is still written in fixed notation, because general form turns to an exponent
        // only below that.
        auto r = std::to_chars(buffer, buffer + sizeof buffer, d.numbers[i], std::chars_format::general, 15);
        benchmark::DoNotOptimize(r.ptr);
    });
}

void NumberGeneral_QLocale(benchmark::State &state)
{
    const QLocale locale(QLocale::German, QLocale::Germany);
    run(state, [&](const Data &d, int i) {
        benchmark::DoNotOptimize(locale.toString(d.numbers[i], 'g', 15));
    });
}

// ---- text to numbers ----

void NumberRead_Ours(benchmark::State &state)
{
    const RegionalSettings s = commaSettings();
    run(state, [&](const Data &d, int i) {
        benchmark::DoNotOptimize(NumberFormat::textToFloat(d.numberTexts[i], s));
    });
}

void NumberRead_FromChars(benchmark::State &state)
{
    run(state, [](const Data &d, int i) {
        // from_chars leaves its target untouched when it fails, so the variable needs a starting
        // value.
        double value = 0;
        const std::string &t = d.numberChars[i];
        std::from_chars(t.data(), t.data() + t.size(), value);
        benchmark::DoNotOptimize(value);
    });
}

void NumberRead_QLocale(benchmark::State &state)
{
    QLocale locale(QLocale::German, QLocale::Germany);
    locale.setNumberOptions(QLocale::RejectGroupSeparator);
    run(state, [&](const Data &d, int i) {
        benchmark::DoNotOptimize(locale.toDouble(d.numberTexts[i]));
    });
}

// ---- date-times to text ----

void DateFormat_Ours(benchmark::State &state)
{
    // Default settings, as in Data's constructor, so this produces the same texts as
    // dateTimeTexts.
    const RegionalSettings s;
    run(state, [&](const Data &d, int i) {
        benchmark::DoNotOptimize(
            DateTimeFormat::format(d.dateTimes[i], DateTimeFormat::DefaultDateTimePattern, s));
    });
}

// The floor: decoding with our codec and writing six numbers with to_chars.
void DateFormat_ToChars(benchmark::State &state)
{
    run(state, [](const Data &d, int i) {
        const DateTimeCodec::DateTimeParts p = DateTimeCodec::decode(d.dateTimes[i]);
        char buffer[32];
        char *out = buffer;
        // Writes exactly two digits, so 7 becomes 07; the value must be in 0..99. It moves the
        // shared out pointer, which is why the calls must follow the order of the text. A zero as
        // the second argument means no separator.
        auto two = [&out](int v, char after) {
            *out++ = char('0' + v / 10);
            *out++ = char('0' + v % 10);
            if (after)
                *out++ = after;
        };
        two(p.day, '.');
        two(p.month, '.');
        // The years drawn all have four digits, so no padding is needed. The returned pointer is
        // where the time part continues; the whole text takes 19 of the 32 characters.
        out = std::to_chars(out, buffer + sizeof buffer, p.year).ptr;
        *out++ = ' ';
        two(p.hour, ':');
        two(p.minute, ':');
        two(p.second, 0);
        benchmark::DoNotOptimize(out);
    });
}

void DateFormat_QLocale(benchmark::State &state)
{
    const QLocale locale = QLocale::c();
    // Qt writes months as MM and minutes as mm, while our patterns use mm and nn. HH is the
    // 24-hour clock.
    const QString format = QStringLiteral("dd.MM.yyyy HH:mm:ss");
    run(state, [&](const Data &d, int i) {
        benchmark::DoNotOptimize(locale.toString(d.qtDateTimes[i], format));
    });
}

// ---- text to date-times ----

void DateRead_Ours(benchmark::State &state)
{
    const RegionalSettings s;
    run(state, [&](const Data &d, int i) {
        benchmark::DoNotOptimize(
            DateTimeFormat::parse(d.dateTimeTexts[i], DateTimeFormat::DefaultDateTimePattern, s));
    });
}

void DateRead_MaskReaders(benchmark::State &state)
{
    // Both readers get the whole text and the whole mask. One result is the day and the other the
    // fraction, so their sum is the complete date-time.
    const QString date = QStringLiteral("dd.mm.yyyy hh:nn:ss");
    run(state, [&](const Data &d, int i) {
        benchmark::DoNotOptimize(StrToDateByMask(d.dateTimeTexts[i], date)
                                 + StrToTimeByMask(d.dateTimeTexts[i], date));
    });
}

void DateRead_FromChars(benchmark::State &state)
{
    run(state, [](const Data &d, int i) {
        // The offsets below follow dd.mm.yyyy hh:nn:ss: in 05.03.1987 14:07:09 the month starts at
        // 3, the year at 6, the hour at 11, the minute at 14 and the second at 17. A change to the
        // default pattern used in Data would break them.
        const char *t = d.dateTimeChars[i].data();
        int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
        std::from_chars(t, t + 2, day);
        std::from_chars(t + 3, t + 5, month);
        std::from_chars(t + 6, t + 10, year);
        std::from_chars(t + 11, t + 13, hour);
        std::from_chars(t + 14, t + 16, minute);
        std::from_chars(t + 17, t + 19, second);
        benchmark::DoNotOptimize(DateTimeCodec::encodeDate(year, month, day)
                                 + DateTimeCodec::encodeTime(hour, minute, second, 0));
    });
}

void DateRead_QLocale(benchmark::State &state)
{
    const QLocale locale = QLocale::c();
    const QString format = QStringLiteral("dd.MM.yyyy HH:mm:ss");
    run(state, [&](const Data &d, int i) {
        // Parses the same texts as our reader, so dateTimeTexts has to stay readable by Qt's
        // pattern above.
        benchmark::DoNotOptimize(locale.toDateTime(d.dateTimeTexts[i], format));
    });
}

} // namespace

// MinTime makes the library repeat each benchmark until about a second has been measured.
#define VALUES_BENCH(name) BENCHMARK(name)->Unit(benchmark::kMillisecond)->MinTime(1.0)

VALUES_BENCH(NumberPattern_Ours);
VALUES_BENCH(NumberFixed_ToChars);
VALUES_BENCH(NumberFixed_QLocale);
VALUES_BENCH(NumberGeneral_Ours);
VALUES_BENCH(NumberGeneral_ToChars);
VALUES_BENCH(NumberGeneral_QLocale);
VALUES_BENCH(NumberRead_Ours);
VALUES_BENCH(NumberRead_FromChars);
VALUES_BENCH(NumberRead_QLocale);
VALUES_BENCH(DateFormat_Ours);
VALUES_BENCH(DateFormat_ToChars);
VALUES_BENCH(DateFormat_QLocale);
VALUES_BENCH(DateRead_Ours);
VALUES_BENCH(DateRead_MaskReaders);
VALUES_BENCH(DateRead_FromChars);
VALUES_BENCH(DateRead_QLocale);

BENCHMARK_MAIN();
