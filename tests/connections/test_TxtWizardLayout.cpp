/*
 * Checks how lines of text are split into columns, either at a delimiter character or at fixed
 * break positions. The tests share one path: text is loaded, a delimiter, header or breaks are set
 * or detected, the columns are calculated, and their names, widths and data types are compared.
 * Two parameterized suites cover the guessing of the layout and of the breaks. The rest covers
 * clicks, column sizes, scroll ranges and the decoding of files. Column widths are counted in
 * characters, and pixels enter only through the cell size passed to a call.
 */
#include "connections/TxtWizardLayout.h"
#include "core/support/Exception.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using L = TxtWizardLayout;

QStringList Names(const TxtWizardLayout &Layout)
{
    QStringList names;
    for (const auto &column : Layout.Columns())
        names.append(column.Name);
    return names;
}

QList<int> Widths(const TxtWizardLayout &Layout)
{
    QList<int> widths;
    for (const auto &column : Layout.Columns())
        widths.append(column.Width);
    return widths;
}

// Gives a layout that holds only text: a test sets its own delimiter and header, then calls a Calc
// method before it looks at the columns.
TxtWizardLayout Loaded(const QStringList &Lines)
{
    TxtWizardLayout layout;
    layout.SetText(Lines, false);
    return layout;
}

} // namespace

// One text with the guess expected for it. Delimiter is compared only when Expected is
// adDelimited, so the other cases pass an empty QChar.
struct DetectCase
{
    const char *Name;
    QStringList Lines;
    TxtWizardLayout::TTxtAutoDetect Expected;
    QChar Delimiter; // when delimited
};

class AutoDetectTest : public testing::TestWithParam<DetectCase>
{};

TEST_P(AutoDetectTest, GuessesTheLayout)
{
    const DetectCase &c = GetParam();
    TxtWizardLayout layout = Loaded(c.Lines);
    // AutoDetect also stores the delimiter it found, which the check below reads back.
    EXPECT_EQ(layout.AutoDetect(), c.Expected);
    if (c.Expected == L::adDelimited) {
        EXPECT_EQ(layout.Delimiter(), c.Delimiter);
    }
}

// With two lines or more, a delimiter must occur at least twice and equally often in the first
// two. The "commas" case shows that a third line without any does no harm. In "tab first" both
// tabs and commas occur twice per line, and the tab wins. A single line needs three delimiters.
// When no delimiter qualifies, lines of equal length (13 and 13 in "equal lengths") mean fixed
// columns.
INSTANTIATE_TEST_SUITE_P(
    Cases, AutoDetectTest,
    testing::Values(
        // Commas in unequal numbers are passed over for the semicolons.
        DetectCase{"semicolons", {"a,b;c,d;e;f", "1;2,3,4,5;6;7"}, L::adDelimited, u';'},
        DetectCase{"tab first", {"a\tb\tc,d,e", "1\t2\t3,4,5"}, L::adDelimited, u'\t'},
        DetectCase{"commas", {"a,b,c", "1,2,3", "x"}, L::adDelimited, u','},
        DetectCase{"bars", {"a|b|c", "1|2|3"}, L::adDelimited, u'|'},
        DetectCase{"once per line is not enough", {"a;b", "1;22"}, L::adUnknown, QChar()},
        DetectCase{"second line differs", {"a;b;c", "1;2;3;4;5"}, L::adUnknown, QChar()},
        DetectCase{"one line, three", {"a;b;c;d"}, L::adDelimited, u';'},
        DetectCase{"one line, only two", {"a;b;c"}, L::adUnknown, QChar()},
        DetectCase{"equal lengths", {"0001 Ada   12", "0002 Bo    07"}, L::adFixed, QChar()},
        DetectCase{"unequal lengths", {"0001 Ada 12", "0002 Bo 7"}, L::adUnknown, QChar()},
        DetectCase{"empty", {}, L::adUnknown, QChar()}),
    [](const testing::TestParamInfo<DetectCase> &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "one
        // line, three" becomes "one_line__three". Names must still differ after this replacement.
        std::string name = info.param.Name;
        for (char &ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

// Breaks are zero-based character positions, each the first character of a new column: 4 puts
// characters 0 to 3 in the column before it.
struct FixedCase
{
    const char *Name;
    QStringList Lines;
    QList<int> Breaks;
};

class AutoFixedColsTest : public testing::TestWithParam<FixedCase>
{};

TEST_P(AutoFixedColsTest, ProposesBreaks)
{
    TxtWizardLayout layout = Loaded(GetParam().Lines);
    layout.AutoFixedCols();
    EXPECT_EQ(layout.BreakPositions(), GetParam().Breaks);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AutoFixedColsTest,
    testing::Values(
        // Equal lengths: both lines go on after a stretch blank in both.
        FixedCase{"both lines", {"ab  cd ef", "xy  z  gh"}, {4, 7}},
        // "z" runs on alone in the second line: the stretch stays open
        // until both lines hold characters again.
        FixedCase{"one line runs on", {"ab   cd", "xy  z d"}, {6}},
        FixedCase{"a single blank column counts", {"a b", "c d"}, {2}},
        // Unequal lengths: the first line only, two blanks or more.
        FixedCase{"first line rule", {"id  name   x y", "1 Ada"}, {4, 11}},
        FixedCase{"one line", {"one  two three"}, {5}},
        FixedCase{"no blanks", {"abcdef", "ghijkl"}, {}}),
    [](const testing::TestParamInfo<FixedCase> &info) {
        std::string name = info.param.Name;
        for (char &ch : name)
            ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(TxtWizardLayoutTest, DelimitedColumnsWithoutHeader)
{
    // The first line gives widths 3, 2 and 3, the second 2, 4 and 2, and the last gives 8. Each
    // column takes its largest: 8, 4 and 3. The delimiter that ends the second line opens no
    // fourth column, and the empty line adds nothing.
    TxtWizardLayout layout = Loaded({"ab;c;def", "a;bcd;e;", "", "x"});
    layout.SetDelimiter(u';');
    layout.CalcDelimiterColumns();
    // Widths hold the delimiter's cell; a line that does not end with the
    // delimiter runs its last column on to the longest line's end (8).
    // "x" alone is one column as wide as the longest line.
    EXPECT_EQ(Widths(layout), (QList<int>{8, 4, 3}));
    EXPECT_EQ(Names(layout), (QStringList{"Column1", "Column2", "Column3"}));
    EXPECT_EQ(layout.Columns().at(0).DataType, L::tdtText);
    EXPECT_EQ(layout.ActiveColumn(), 0);
}

TEST(TxtWizardLayoutTest, DelimitedColumnsWithHeaderTakeItsNames)
{
    TxtWizardLayout layout = Loaded({" Id , Name ,Note", "1,Ada,x", "2,Bo,y"});
    layout.SetDelimiter(u',');
    // Moves the first line out of the text into the header. It is kept there with its blanks; only
    // the column names taken from it are trimmed.
    layout.SetHeader(true);
    EXPECT_EQ(layout.HeaderText(), QString(" Id , Name ,Note"));
    EXPECT_EQ(layout.Text(), (QStringList{"1,Ada,x", "2,Bo,y"}));
    layout.CalcDelimiterColumns();
    EXPECT_EQ(Names(layout), (QStringList{"Id", "Name", "Note"}));
    // The header does not count towards the widths. The longest data line has 7 characters, and in
    // "2,Bo,y" the last column starts at 5, so it runs on for 2.
    EXPECT_EQ(Widths(layout), (QList<int>{2, 4, 2}));

    // Puts the header line back as the first line of the text. The columns must be calculated
    // again before their names follow.
    layout.SetHeader(false);
    EXPECT_EQ(layout.Text().first(), QString(" Id , Name ,Note"));
    layout.CalcDelimiterColumns();
    EXPECT_EQ(Names(layout), (QStringList{"Column1", "Column2", "Column3"}));
}

TEST(TxtWizardLayoutTest, QuotesHideDelimitersOnlyInCsvFormat)
{
    TxtWizardLayout layout = Loaded({"\"Smith, Jo\",12", "Ada,3"});
    layout.SetDelimiter(u',');
    layout.SetCsvFormat(true);
    layout.CalcDelimiterColumns();
    // "Ada,3" does not end with the delimiter: its second column runs on to
    // the end of the longest line (14).
    EXPECT_EQ(Widths(layout), (QList<int>{12, 10}));
    // The quotes stay in the parts; they only keep the comma between them from splitting.
    EXPECT_EQ(layout.DelimitedParts("\"Smith, Jo\",12"), (QStringList{"\"Smith, Jo\"", "12"}));

    layout.SetCsvFormat(false);
    layout.CalcDelimiterColumns();
    // Now the first line splits into 7, 5 and 2 characters. The second column is 10 wide because
    // of "Ada,3", where it runs from 4 to 14.
    EXPECT_EQ(Widths(layout), (QList<int>{7, 10, 2}));
    EXPECT_EQ(layout.DelimitedParts("\"Smith, Jo\",12"), (QStringList{"\"Smith", " Jo\"", "12"}));
}

TEST(TxtWizardLayoutTest, NoLimitOnTheNumberOfColumns)
{
    QString line;
    for (int i = 0; i < 700; ++i)
        line += QStringLiteral("v;");
    TxtWizardLayout layout = Loaded({line});
    layout.SetDelimiter(u';');
    layout.CalcDelimiterColumns();
    // The line ends with its 700th delimiter, which closes the last column and does not begin
    // another.
    EXPECT_EQ(layout.Columns().size(), 700);
    EXPECT_EQ(layout.Columns().last().Name, QString("Column700"));
}

TEST(TxtWizardLayoutTest, FixedColumnsSliceTheHeader)
{
    TxtWizardLayout layout = Loaded({"Id  Name  Amount", "1   Ada   1250.5", "22  Bo    7.2500"});
    layout.SetHeader(true);
    layout.AutoFixedCols();
    // Only the two data lines are compared, as the header is no longer in the text. Both are blank
    // at 2 to 3 and at 7 to 9, so columns begin at 4 and 10.
    EXPECT_EQ(layout.BreakPositions(), (QList<int>{4, 10}));
    layout.CalcFixedColumns();
    EXPECT_EQ(Names(layout), (QStringList{"Id", "Name", "Amount"}));
    EXPECT_EQ(Widths(layout), (QList<int>{4, 6, 6}));

    // The breaks outlive the header change: three columns come out again without another
    // AutoFixedCols.
    layout.SetHeader(false);
    layout.CalcFixedColumns();
    EXPECT_EQ(Names(layout), (QStringList{"Column1", "Column2", "Column3"}));
}

TEST(TxtWizardLayoutTest, FixedColumnsWithoutBreaksAreOneColumn)
{
    TxtWizardLayout layout = Loaded({"abc", "de"});
    layout.CalcFixedColumns();
    EXPECT_EQ(Widths(layout), (QList<int>{3}));
}

TEST(TxtWizardLayoutTest, ClickTogglesTheNearestBoundary)
{
    TxtWizardLayout layout = Loaded({"0123456789", "abc"});
    const int cell = 8;
    // Character 3 spans pixels 24 to 31, its middle at 28.
    EXPECT_EQ(L::BoundaryAt(27, cell, 0), 3);
    EXPECT_EQ(L::BoundaryAt(28, cell, 0), 3);
    EXPECT_EQ(L::BoundaryAt(29, cell, 0), 4);
    EXPECT_EQ(L::BoundaryAt(29, cell, 5), 9);

    EXPECT_EQ(layout.BreakPositionAt(27, cell, 0), 3);
    EXPECT_EQ(layout.BreakPositionAt(29, cell, 0), 4);
    // Before the first character and beyond the widest line: ignored.
    EXPECT_EQ(layout.BreakPositionAt(3, cell, 0), -1);
    EXPECT_EQ(layout.BreakPositionAt(79, cell, 0), -1);
    EXPECT_EQ(layout.BreakPositionAt(300, cell, 0), -1);
    // Position 10 is the end of the widest line, where no further column could begin.
    EXPECT_FALSE(layout.ToggleBreak(10));

    // True means that the position was accepted, not that a break is now there: the second toggle
    // removes the break and returns true as well.
    EXPECT_TRUE(layout.ToggleBreak(layout.BreakPositionAt(29, cell, 0)));
    EXPECT_TRUE(layout.BreakBefore(4));
    EXPECT_TRUE(layout.ToggleBreak(4));
    EXPECT_FALSE(layout.BreakBefore(4));
}

TEST(TxtWizardLayoutTest, ColumnUnderAClick)
{
    TxtWizardLayout layout = Loaded({"ab;cde;f"});
    layout.SetDelimiter(u';');
    layout.CalcDelimiterColumns(); // widths 3, 4, 1
    // At 10 pixels a character the columns cover pixels 0 to 29, 30 to 69 and 70 to 79. Scrolled
    // by 7 characters, pixel 5 falls on character 7, the start of the last column. Pixel 80 is
    // past them all.
    EXPECT_EQ(layout.ColumnAt(0, 10, 0), 0);
    EXPECT_EQ(layout.ColumnAt(29, 10, 0), 0);
    EXPECT_EQ(layout.ColumnAt(30, 10, 0), 1);
    EXPECT_EQ(layout.ColumnAt(5, 10, 7), 2);
    EXPECT_EQ(layout.ColumnAt(80, 10, 0), -1);
}

TEST(TxtWizardLayoutTest, SizeTakesOnlyIntegers)
{
    TxtWizardLayout layout = Loaded({"a;b;c"});
    layout.SetDelimiter(u';');
    layout.CalcDelimiterColumns();
    layout.SetState(L::msDelimiterCols);
    // The sum of the column widths, 2 + 2 + 1. After the resize below it is 2 + 12 + 1 = 15,
    // although the text has not grown.
    EXPECT_EQ(layout.MaxWidth(), 5);
    // A refused size, be it no number or zero, leaves the width as it was. A leading blank is
    // accepted.
    EXPECT_FALSE(layout.SetColumnSize(1, "abc"));
    EXPECT_FALSE(layout.SetColumnSize(1, "0"));
    EXPECT_EQ(layout.Columns().at(1).Width, 2);
    EXPECT_TRUE(layout.SetColumnSize(1, " 12"));
    EXPECT_EQ(layout.Columns().at(1).Width, 12);
    EXPECT_EQ(layout.MaxWidth(), 15);
}

TEST(TxtWizardLayoutTest, ActiveColumnReportsChangesOnly)
{
    TxtWizardLayout layout = Loaded({"a;b;c"});
    layout.SetDelimiter(u';');
    layout.CalcDelimiterColumns();
    // Column 0 is already active after the calculation, so nothing changes. An index past the last
    // column is refused and the active one stays.
    EXPECT_FALSE(layout.SetActiveColumn(0));
    EXPECT_TRUE(layout.SetActiveColumn(2));
    EXPECT_FALSE(layout.SetActiveColumn(9));
    EXPECT_EQ(layout.ActiveColumn(), 2);
}

TEST(TxtWizardLayoutTest, ScrollRangesCoverWhatDoesNotFit)
{
    QStringList lines;
    for (int i = 0; i < 30; ++i)
        lines.append(QString(50, u'x'));
    TxtWizardLayout layout = Loaded(lines);
    // 20 characters of 10 pixels fit: 30 lie beyond, a page is 19.
    const auto horizontal = layout.HorizontalRange(200, 10);
    EXPECT_TRUE(horizontal.Enabled);
    EXPECT_EQ(horizontal.Maximum, 30);
    EXPECT_EQ(horizontal.PageStep, 19);
    // Below a 30-pixel header, 10 lines of 12 pixels fit.
    const auto vertical = layout.VerticalRange(150, 12, 30);
    EXPECT_TRUE(vertical.Enabled);
    EXPECT_EQ(vertical.Maximum, 20);
    EXPECT_EQ(vertical.PageStep, 9);
    // 50 characters of 10 pixels fit exactly, which needs no scrolling. In the vertical case 33
    // lines fit and there are 30.
    EXPECT_FALSE(layout.HorizontalRange(500, 10).Enabled);
    EXPECT_FALSE(layout.VerticalRange(400, 12, 0).Enabled);
}

TEST(TxtWizardLayoutTest, FileReadAsTheTextDatasetReadsIt)
{
    QTemporaryDir folder;
    // Writes the bytes as they are and returns the full path. EXPECT_TRUE is used because an
    // ASSERT cannot stand in a function that returns a value.
    const auto write = [&folder](const char *name, const QByteArray &bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return folder.filePath(name);
    };
    TxtWizardLayout layout;
    layout.LoadFromFile(write("utf8.csv", "Name;City\r\nJos\xC3\xA9;K\xC3\xB8ge\r\n"));
    EXPECT_EQ(layout.Text(), (QStringList{"Name;City", "José;Køge"}));
    // Text that decodes as UTF-8 without a byte order mark does not count as Unicode, so its
    // columns stay tdtText.
    EXPECT_FALSE(layout.Unicode());
    layout.SetDelimiter(u';');
    layout.CalcDelimiterColumns();
    EXPECT_EQ(layout.Columns().at(0).DataType, L::tdtText);

    // The lone byte E9 is not valid UTF-8, so the file is read in a single-byte encoding instead.
    layout.LoadFromFile(write("legacy.csv", "Jos\xE9;1\n"));
    EXPECT_EQ(layout.Text(), QStringList{"José;1"});

    // A byte order mark makes the columns Unicode text.
    layout.LoadFromFile(write("utf16.csv", QByteArray("\xFF\xFE", 2) + QByteArray("a\0;\0b\0\n\0", 8)));
    // The bytes were passed with explicit lengths because UTF-16 holds zero bytes, which would end
    // a plain C string.
    EXPECT_EQ(layout.Text(), QStringList{"a;b"});
    EXPECT_TRUE(layout.Unicode());
    // The semicolon set before the first load is still in force here.
    layout.CalcDelimiterColumns();
    EXPECT_EQ(layout.Columns().size(), 2);
    EXPECT_EQ(layout.Columns().at(0).DataType, L::tdtWideString);
    EXPECT_EQ(layout.Columns().at(1).DataType, L::tdtWideString);

    // A missing file and a folder both raise an Exception; neither is read as an empty text.
    EXPECT_THROW(layout.LoadFromFile(folder.filePath("missing.csv")), Exception);
    EXPECT_THROW(layout.LoadFromFile(folder.path()), Exception);
}
