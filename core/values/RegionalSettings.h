#pragma once

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

class QLocale;
class QProcessEnvironment;

// The user's regional settings, passed to whatever formats or reads numbers
// and dates. The program sets its own once at start; nothing here touches
// process-wide locale state. The defaults are the C/POSIX locale's, so that
// the server, the designer and the console agree when they run as services.
struct RegionalSettings
{
    QChar DecimalSeparator = u'.';
    QChar ThousandSeparator = u',';
    QChar DateSeparator = u'.';
    QChar TimeSeparator = u':';
    QString ShortDateFormat = QStringLiteral("dd.mm.yyyy");
    QString LongTimeFormat = QStringLiteral("hh:nn:ss");
    QStringList ShortDayNames = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    QStringList LongDayNames = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                "Thursday", "Friday", "Saturday"};
    QStringList ShortMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                   "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    QStringList LongMonthNames = {"January", "February", "March", "April", "May", "June",
                                  "July", "August", "September", "October", "November",
                                  "December"};
    // Two-digit years fall within this many years before and after now.
    int TwoDigitYearCenturyWindow = 50;

    // The settings of this program; set once at start, read everywhere.
    static const RegionalSettings &program();
    static void setProgram(const RegionalSettings &settings);

    // The settings of a Qt locale; the C locale gives the defaults above.
    static RegionalSettings fromLocale(const QLocale &locale);
    // Numbers (separators) from one locale, dates and times (patterns,
    // separators, day and month names) from another, as the C library
    // splits them into LC_NUMERIC and LC_TIME.
    static RegionalSettings fromLocales(const QLocale &numbers, const QLocale &times);
    // The locale name a category ("LC_NUMERIC", "LC_TIME") has in an
    // environment, by the precedence of POSIX: LC_ALL, else the category's
    // own variable, else LANG, the first one set and not empty; "C" when
    // none is.
    static QString localeName(const QProcessEnvironment &environment, const QString &category);
    // The settings of the locale an environment names; a name Qt does not
    // know ("POSIX", "C.UTF-8") gives the defaults above.
    static RegionalSettings fromEnvironment(const QProcessEnvironment &environment);
    // The settings of this process's environment, the fallback of every
    // program.
    static RegionalSettings system();
    // These settings with the given keys replaced, as a program reads them
    // from its ini section: "DecimalSeparator", "ThousandSeparator",
    // "DateSeparator", "TimeSeparator", "ShortDateFormat", "LongTimeFormat"
    // (keys compared without regard to case; empty values and unknown keys
    // are ignored). A separator that is not one character raises
    // EConvertError.
    RegionalSettings withOverrides(const QHash<QString, QString> &values) const;
    // The system settings with the given overrides.
    static RegionalSettings fromValues(const QHash<QString, QString> &values);

    // A date-time pattern of Qt's locale language in this system's pattern
    // language ("M" months, "m" minutes, "AP" the twelve-hour suffix, time
    // zones dropped).
    static QString patternFromQt(const QString &qtPattern);
};
