/*
 * Supplies the separators, date and time patterns and names that number and date code works with.
 * They come from Qt locales, which the environment can name, may be overridden key by key, and
 * take effect for the whole program once installed; until then the defaults hold. Qt's date and
 * time patterns are translated on the way into the pattern language used here, in which m is the
 * month and n the minute. Apart from the one installed object, the functions build and return new
 * values.
 */
#include "core/values/RegionalSettings.h"

#include "core/support/Exception.h"

#include <QLocale>
#include <QProcessEnvironment>

namespace {
// Built on first use, so code that runs before setProgram gets the defaults.
RegionalSettings &programSettings()
{
    static RegionalSettings settings;
    return settings;
}

// The first character of a pattern that is no letter, digit, blank or quote.
QChar firstSeparator(const QString &pattern, QChar fallback)
{
    for (QChar c : pattern) {
        if (!c.isLetterOrNumber() && !c.isSpace() && c != u'\'' && c != u'"')
            return c;
    }
    return fallback;
}

// One character means one UTF-16 unit. Empty values do not get this far, as withOverrides skips
// them.
QChar separatorValue(const QString &key, const QString &value)
{
    if (value.size() != 1)
        throw EConvertError(
            QStringLiteral("The regional setting %1 must be one character, not \"%2\".")
                .arg(key, value));
    return value.at(0);
}
} // namespace

const RegionalSettings &RegionalSettings::program()
{
    return programSettings();
}

void RegionalSettings::setProgram(const RegionalSettings &settings)
{
    // Assigns into the shared object without a lock: references obtained from program() see the
    // new values, and no other thread may be reading at that moment.
    programSettings() = settings;
}

// Goes over runs of equal characters in a single pass, so that M can become m and m become n
// without the new m being turned again. For example, h:mm AP gives h:nn AM/PM, and HH:mm:ss t
// gives hh:nn:ss.
QString RegionalSettings::patternFromQt(const QString &qtPattern)
{
    QString result;
    for (qsizetype i = 0; i < qtPattern.size();) {
        const QChar c = qtPattern.at(i);
        qsizetype run = 1;
        while (i + run < qtPattern.size() && qtPattern.at(i + run) == c)
            ++run;
        if (c == u'\'') { // quoted text; '' stands for one quote
            if (i + 1 < qtPattern.size() && qtPattern.at(i + 1) == u'\'') {
                result += QStringLiteral("\"'\"");
                i += 2;
                continue;
            }
            QString text;
            qsizetype j = i + 1;
            // Reads up to the closing quote, or to the end of the pattern if there is none.
            while (j < qtPattern.size()) {
                if (qtPattern.at(j) == u'\'') {
                    if (j + 1 < qtPattern.size() && qtPattern.at(j + 1) == u'\'') {
                        text += u'\'';
                        j += 2;
                        continue;
                    }
                    ++j;
                    break;
                }
                text += qtPattern.at(j++);
            }
            // The text is put in double quotes, so any inside it are removed, since they would end
            // it early.
            result += u'"' + text.remove(u'"') + u'"';
            i = j;
            continue;
        }
        if (c == u'M')
            result += QString(run, u'm');
        else if (c == u'm')
            result += QString(run, u'n');
        else if (c == u'H' || c == u'h')
            result += QString(qMin<qsizetype>(run, 2), u'h');
        else if (c == u'A' || c == u'a') { // "AP", "ap", "A" or "a"
            result += c == u'A' ? QStringLiteral("AM/PM") : QStringLiteral("am/pm");
            // Steps over the one or two characters of the suffix and not over the run, which
            // counts only equal letters.
            i += i + 1 < qtPattern.size() && qtPattern.at(i + 1).toLower() == u'p' ? 2 : 1;
            continue;
        } else if (c == u't')
            ; // time zones have no place in the pattern language
        else if (c == u'd' || c == u'y' || c == u's' || c == u'z')
            result += QString(run, c);
        else if (c.isLetter())
            result += u'"' + QString(run, c) + u'"';
        else
            result += QString(run, c);
        i += run;
    }
    // Also drops the blank that a removed time zone leaves at the end.
    return result.trimmed();
}

RegionalSettings RegionalSettings::fromLocale(const QLocale &locale)
{
    return fromLocales(locale, locale);
}

RegionalSettings RegionalSettings::fromLocales(const QLocale &numbers, const QLocale &times)
{
    RegionalSettings settings;
    if (numbers.language() != QLocale::C) {
        const QString decimal = numbers.decimalPoint();
        const QString group = numbers.groupSeparator();
        // A separator of several characters does not fit a QChar, so the default stays in place.
        if (decimal.size() == 1)
            settings.DecimalSeparator = decimal.at(0);
        if (group.size() == 1)
            settings.ThousandSeparator = group.at(0);
    }
    // The default patterns and names remain, but the number separators set above are kept.
    if (times.language() == QLocale::C)
        return settings;
    settings.ShortDateFormat = patternFromQt(times.dateFormat(QLocale::ShortFormat));
    settings.LongTimeFormat = patternFromQt(times.timeFormat(QLocale::LongFormat));
    // The separators are read from the translated patterns, so this has to follow the two
    // assignments above.
    settings.DateSeparator = firstSeparator(settings.ShortDateFormat, settings.DateSeparator);
    settings.TimeSeparator = firstSeparator(settings.LongTimeFormat, settings.TimeSeparator);
    for (int i = 0; i < 7; ++i) {
        const int qtDay = i == 0 ? 7 : i; // Qt counts from Monday, the lists from Sunday
        settings.ShortDayNames[i] = times.dayName(qtDay, QLocale::ShortFormat);
        settings.LongDayNames[i] = times.dayName(qtDay, QLocale::LongFormat);
    }
    for (int i = 0; i < 12; ++i) {
        settings.ShortMonthNames[i] = times.monthName(i + 1, QLocale::ShortFormat);
        settings.LongMonthNames[i] = times.monthName(i + 1, QLocale::LongFormat);
    }
    return settings;
}

QString RegionalSettings::localeName(const QProcessEnvironment &environment, const QString &category)
{
    // With LC_TIME=de_DE, LANG=C and LC_ALL empty, times use de_DE while numbers use C.
    for (const QString &variable : {QStringLiteral("LC_ALL"), category, QStringLiteral("LANG")}) {
        const QString name = environment.value(variable);
        if (!name.isEmpty())
            return name;
    }
    return QStringLiteral("C");
}

RegionalSettings RegionalSettings::fromEnvironment(const QProcessEnvironment &environment)
{
    return fromLocales(QLocale(localeName(environment, QStringLiteral("LC_NUMERIC"))),
                       QLocale(localeName(environment, QStringLiteral("LC_TIME"))));
}

// Read from the environment rather than from QLocale::system(): that one
// takes its language from the messages' locale (LC_ALL, LC_MESSAGES, LANG),
// so LC_NUMERIC or LC_TIME set on their own beside LANG=C would be lost.
RegionalSettings RegionalSettings::system()
{
    return fromEnvironment(QProcessEnvironment::systemEnvironment());
}

// Works on a copy. A date or time format is taken as written, in this program's pattern language,
// and does not change the separators, which have keys of their own.
RegionalSettings RegionalSettings::withOverrides(const QHash<QString, QString> &values) const
{
    RegionalSettings settings = *this;
    // A hash has no fixed order, so of two keys that differ only in case either may win.
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString &key = it.key();
        const QString &value = it.value();
        if (value.isEmpty())
            continue;
        auto is = [&key](QLatin1StringView name) {
            return key.compare(name, Qt::CaseInsensitive) == 0;
        };
        if (is(QLatin1StringView("DecimalSeparator")))
            settings.DecimalSeparator = separatorValue(key, value);
        else if (is(QLatin1StringView("ThousandSeparator")))
            settings.ThousandSeparator = separatorValue(key, value);
        else if (is(QLatin1StringView("DateSeparator")))
            settings.DateSeparator = separatorValue(key, value);
        else if (is(QLatin1StringView("TimeSeparator")))
            settings.TimeSeparator = separatorValue(key, value);
        else if (is(QLatin1StringView("ShortDateFormat")))
            settings.ShortDateFormat = value;
        else if (is(QLatin1StringView("LongTimeFormat")))
            settings.LongTimeFormat = value;
    }
    return settings;
}

// Reads the environment anew on each call and installs nothing; that is left to setProgram.
RegionalSettings RegionalSettings::fromValues(const QHash<QString, QString> &values)
{
    return system().withOverrides(values);
}
