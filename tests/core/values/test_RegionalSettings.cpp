/*
 * Checks how RegionalSettings values are built from a Qt locale, from key/value overrides and from
 * environment variables, and that dates and numbers written under them can be read back. The
 * building functions return new values, whose fields are compared with literals. The expected
 * defaults are stated once, in a helper that the locale and environment tests share. Environment
 * tests fill their own QProcessEnvironment, so the locale of the machine running them does not
 * decide the result.
 */
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "core/values/DateTimeFormat.h"
#include "core/values/NumberFormat.h"
#include "core/values/RegionalSettings.h"

#include <QLocale>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {
// A failure is reported at these lines, not at the caller, so a caller that loops adds a
// SCOPED_TRACE to show which input was in use.
void expectDefaults(const RegionalSettings &s)
{
    EXPECT_EQ(s.DecimalSeparator, u'.');
    EXPECT_EQ(s.ThousandSeparator, u',');
    EXPECT_EQ(s.DateSeparator, u'.');
    EXPECT_EQ(s.TimeSeparator, u':');
    EXPECT_EQ(s.ShortDateFormat, "dd.mm.yyyy");
    EXPECT_EQ(s.LongTimeFormat, "hh:nn:ss");
    // Month names count from zero, so index 2 is March.
    EXPECT_EQ(s.LongMonthNames.value(2), "March");
}
} // namespace

TEST(RegionalSettings, TheCLocaleGivesTheServiceDefaults)
{
    expectDefaults(RegionalSettings());
    expectDefaults(RegionalSettings::fromLocale(QLocale::c()));
}

TEST(RegionalSettings, FromAQtLocale)
{
    const RegionalSettings german = RegionalSettings::fromLocale(QLocale(QLocale::German,
                                                                         QLocale::Germany));
    EXPECT_EQ(german.DecimalSeparator, u',');
    EXPECT_EQ(german.ThousandSeparator, u'.');
    EXPECT_EQ(german.DateSeparator, u'.');
    EXPECT_EQ(german.TimeSeparator, u':');
    // The locale's short format has a two-digit year, unlike the four-digit year of the defaults.
    EXPECT_EQ(german.ShortDateFormat, "dd.mm.yy");
    EXPECT_EQ(german.LongTimeFormat, "hh:nn:ss");
    EXPECT_EQ(german.LongDayNames.value(0), "Sonntag");
    EXPECT_EQ(german.LongMonthNames.value(2), QStringLiteral("M\u00e4rz"));

    const RegionalSettings us = RegionalSettings::fromLocale(QLocale(QLocale::English,
                                                                     QLocale::UnitedStates));
    EXPECT_EQ(us.DecimalSeparator, u'.');
    EXPECT_EQ(us.ThousandSeparator, u',');
    EXPECT_EQ(us.DateSeparator, u'/');
    EXPECT_EQ(us.ShortDateFormat, "m/d/yy");
    EXPECT_EQ(us.LongTimeFormat, "h:nn:ss AM/PM");
    EXPECT_EQ(us.ShortDayNames.value(0), "Sun");

    // The settings read what they write.
    const double value = DateTimeCodec::encodeDate(2021, 3, 5) + DateTimeCodec::encodeTime(14, 7, 9, 0);
    // Both date patterns have a two-digit year, so the date comes back equal only if the reader
    // takes 21 as 2021. The comparison is exact: writing and reading must rebuild the same double,
    // seconds included.
    for (const RegionalSettings &s : {german, us}) {
        const QString text = DateTimeFormat::dateTimeToText(value, s);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(DateTimeFormat::textToDateTime(text, s), value);
        EXPECT_EQ(NumberFormat::textToFloat(NumberFormat::floatToText(1234.5, s), s), 1234.5);
    }
}

TEST(RegionalSettings, QtPatternsInThePatternLanguage)
{
    struct Case
    {
        const char *qt;
        const char *ours;
    };
    // Qt tells months from minutes by case, while this pattern language writes m for months and n
    // for minutes, so HH:mm:ss turns into hh:nn:ss. Qt's H and h both become h. The zone letter t
    // is dropped together with the space before it. Text in single quotes moves into double quotes
    // with its letters unchanged, and a doubled apostrophe inside it becomes a single one.
    const Case cases[] = {
        {"dd.MM.yyyy", "dd.mm.yyyy"},
        {"M/d/yy", "m/d/yy"},
        {"dddd, d MMMM yyyy", "dddd, d mmmm yyyy"},
        {"HH:mm:ss", "hh:nn:ss"},
        {"H:mm", "h:nn"},
        {"h:mm:ss AP t", "h:nn:ss AM/PM"},
        {"h:mm ap", "h:nn am/pm"},
        {"HH:mm:ss.zzz", "hh:nn:ss.zzz"},
        {"d 'de' MMMM", "d \"de\" mmmm"},
        {"HH 'h' mm", "hh \"h\" nn"},
        {"h 'o''clock'", "h \"o'clock\""},
        {"d.M.yyyy 'г.'", "d.m.yyyy \"г.\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.qt);
        EXPECT_EQ(RegionalSettings::patternFromQt(QString::fromUtf8(c.qt)),
                  QString::fromUtf8(c.ours));
    }
}

TEST(RegionalSettings, OverridesFromAKeyValueSection)
{
    // Keys match without regard to case, and a key that names no setting is skipped rather than
    // rejected.
    const RegionalSettings s = RegionalSettings().withOverrides({
        {"decimalseparator", ","},
        {"ThousandSeparator", " "},
        {"DateSeparator", "/"},
        {"TimeSeparator", "."},
        {"ShortDateFormat", "mm/dd/yyyy"},
        {"LONGTIMEFORMAT", "hh.nn"},
        {"Unknown", "x"},
    });
    EXPECT_EQ(s.DecimalSeparator, u',');
    EXPECT_EQ(s.ThousandSeparator, u' ');
    EXPECT_EQ(s.DateSeparator, u'/');
    EXPECT_EQ(s.TimeSeparator, u'.');
    EXPECT_EQ(s.ShortDateFormat, "mm/dd/yyyy");
    EXPECT_EQ(s.LongTimeFormat, "hh.nn");

    // Empty values keep what was there.
    const RegionalSettings kept = s.withOverrides({{"DecimalSeparator", ""}});
    // The base is s, not the defaults, so the surviving value is the comma set above; falling back
    // to the defaults would give a point.
    EXPECT_EQ(kept.DecimalSeparator, u',');

    try {
        // A separator is a single QChar, so a longer value raises an error that names the key and
        // quotes the text. FAIL returns from the test if nothing is thrown.
        RegionalSettings().withOverrides({{"DecimalSeparator", "ab"}});
        FAIL();
    } catch (const EConvertError &error) {
        EXPECT_EQ(error.message(),
                  "The regional setting DecimalSeparator must be one character, not \"ab\".");
    }
}

TEST(RegionalSettings, BuildingSettingsLeavesTheProgramSettingsAlone)
{
    // This is a copy, not a reference, so a change made to the shared settings by the next call
    // would show in the comparison.
    const RegionalSettings before = RegionalSettings::program();
    const RegionalSettings s = RegionalSettings::fromValues({{"DecimalSeparator", ","}});
    EXPECT_EQ(s.DecimalSeparator, u',');
    EXPECT_EQ(RegionalSettings::program().DecimalSeparator, before.DecimalSeparator);
    EXPECT_EQ(RegionalSettings::program().ShortDateFormat, before.ShortDateFormat);
}

TEST(RegionalSettings, LocaleNamesFollowThePosixPrecedence)
{
    struct Case
    {
        QStringList variables; // NAME=value
        const char *numeric;
        const char *time;
    };
    // The first non-empty variable wins, in the order LC_ALL, the category itself, LANG; with none
    // of them the name is C. In the row where LC_ALL is de_DE.UTF-8, the values of LC_NUMERIC and
    // LANG are both ignored.
    const Case cases[] = {
        {{}, "C", "C"},
        {{"LANG=de_DE.UTF-8"}, "de_DE.UTF-8", "de_DE.UTF-8"},
        {{"LANG=de_DE.UTF-8", "LC_NUMERIC=en_US.UTF-8"}, "en_US.UTF-8", "de_DE.UTF-8"},
        {{"LANG=C.UTF-8", "LC_TIME=de_DE.UTF-8"}, "C.UTF-8", "de_DE.UTF-8"},
        {{"LC_ALL=de_DE.UTF-8", "LC_NUMERIC=en_US.UTF-8", "LANG=fr_FR.UTF-8"}, "de_DE.UTF-8", "de_DE.UTF-8"},
        {{"LC_ALL=", "LC_NUMERIC=", "LANG=de_DE.UTF-8"}, "de_DE.UTF-8", "de_DE.UTF-8"}, // empty is unset
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.variables.join(' ').toStdString());
        QProcessEnvironment environment;
        // The name ends at the first = and the value is the rest, so "LC_ALL=" is inserted as a
        // variable with an empty value, which the last row needs.
        for (const QString &variable : c.variables)
            environment.insert(variable.section(u'=', 0, 0), variable.section(u'=', 1));
        EXPECT_EQ(RegionalSettings::localeName(environment, "LC_NUMERIC").toStdString(), c.numeric);
        EXPECT_EQ(RegionalSettings::localeName(environment, "LC_TIME").toStdString(), c.time);
    }
}

// Separators for numbers follow LC_NUMERIC, while date formats and the names of days and months
// follow LC_TIME.
TEST(RegionalSettings, FromTheEnvironmentNumbersAndTimesApart)
{
    QProcessEnvironment german;
    german.insert("LC_ALL", "de_DE.UTF-8");
    const RegionalSettings all = RegionalSettings::fromEnvironment(german);
    EXPECT_EQ(all.DecimalSeparator, u',');
    EXPECT_EQ(all.ThousandSeparator, u'.');
    EXPECT_EQ(all.ShortDateFormat, "dd.mm.yy");
    EXPECT_EQ(all.LongDayNames.value(0), "Sonntag");

    // German numbers beside C dates, and the other way round.
    QProcessEnvironment numbers;
    numbers.insert("LANG", "C.UTF-8");
    numbers.insert("LC_NUMERIC", "de_DE.UTF-8");
    const RegionalSettings numeric = RegionalSettings::fromEnvironment(numbers);
    EXPECT_EQ(numeric.DecimalSeparator, u',');
    EXPECT_EQ(numeric.ShortDateFormat, "dd.mm.yyyy");
    EXPECT_EQ(numeric.LongMonthNames.value(2), "March");

    QProcessEnvironment times;
    // LANG covers the category that is not set, here numbers, so the point of the C locale stays
    // beside German month names.
    times.insert("LANG", "POSIX");
    times.insert("LC_TIME", "de_DE.UTF-8");
    const RegionalSettings time = RegionalSettings::fromEnvironment(times);
    EXPECT_EQ(time.DecimalSeparator, u'.');
    EXPECT_EQ(time.LongMonthNames.value(2), QStringLiteral("M\u00e4rz"));

    // The C and POSIX locales, by any of their names, give the defaults.
    for (const char *name : {"C", "C.UTF-8", "POSIX"}) {
        SCOPED_TRACE(name);
        QProcessEnvironment plain;
        plain.insert("LC_ALL", name);
        expectDefaults(RegionalSettings::fromEnvironment(plain));
    }
    // With no variable at all the locale name is C, which leads to the same defaults.
    expectDefaults(RegionalSettings::fromEnvironment(QProcessEnvironment()));
    // The language of messages is not a regional setting.
    QProcessEnvironment messages;
    messages.insert("LANG", "C.UTF-8");
    messages.insert("LC_MESSAGES", "de_DE.UTF-8");
    expectDefaults(RegionalSettings::fromEnvironment(messages));
}
