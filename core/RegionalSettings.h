#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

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
};
