/*
 * Feeds report pages with memos to the report engine and checks the outcome in two ways: text
 * lines read back from an exported PDF, and positions recorded by probe elements. The page
 * description is built as nested text, with memo objects put inside bands and the joined bands
 * wrapped by PageLayout. A second band with the probe P follows the memo's band, so its position
 * or text shows what the memo did to the band above.
 */
#include "ReportRunFixture.h"

#include "report/TqzrCustomMemo.h"

#include <QRegularExpression>

namespace {

// Doubles single quotes inside a line, so it's becomes 'it''s'. An empty list gives an empty
// string, which leaves the memo's Lines.Strings without entries.
QString Quoted(const QStringList &lines)
{
    QStringList quoted;
    for (const QString &line : lines)
        quoted.append(u'\'' + QString(line).replace(u'\'', QStringLiteral("''")) + u'\'');
    return quoted.join(u'\n');
}

QString Memo(const QString &name, const QStringList &lines, const QStringList &properties)
{
    QString text = QStringLiteral("object %1: TqzrMemo\n").arg(name);
    for (const QString &property : properties)
        text += property + u'\n';
    return text + QStringLiteral("Lines.Strings = (\n%1)\nend\n").arg(Quoted(lines));
}

// The inner text must end with a line break, because the closing "end" follows it directly. It is
// substituted last, so a percent sign with a digit in a memo's text is not taken for a
// placeholder.
QString Band(const QString &name, int top, int height, const QString &inner)
{
    return QStringLiteral("object %1: TqzrBand\nTop = %2\nMMHeight = %3\n%4end\n").arg(name).arg(top).arg(height).arg(inner);
}

// A probe on a band after the memo's band tells where that band started.
QString After()
{
    return Band("After", 50, 100, "object P: ProbeElement\nCaption = 'after'\nend\n");
}

class Memos : public ReportRunTest
{
protected:
    QString Run(const QString &body, bool direct = false)
    {
        report.SetPage(PageLayout(body));
        const QString file = dir.filePath(QStringLiteral("memo-%1.pdf").arg(++runs));
        if (direct)
            report.Pdf(file);
        else
            report.ExportPdf(file);
        return file;
    }
    QStringList PrintedLines(const QString &file)
    {
        QStringList lines;
        // pdftotext puts a form feed between pages, so splitting there too keeps the last line of
        // one page apart from the first line of the next.
        for (const QString &line : RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, "-"})
                                       .split(QRegularExpression(QStringLiteral("[\\n\\f]")))) {
            if (!line.trimmed().isEmpty())
                lines.append(line.trimmed());
        }
        return lines;
    }
    int runs = 0;
};

} // namespace

TEST_F(Memos, ALongAutoSizeMemoContinuesOverPagesWithEveryLineOnceInOrder)
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    const QString file = Run(Band("Band1", 0, 100, Memo("M", lines, {"MMWidth = 1000", "AutoSizeBand = True"}))
                             + After());
    const QStringList printed = PrintedLines(file);
    EXPECT_EQ(printed, lines + QStringList{"after"});
    const QString info = RunTool(QStringLiteral("pdfinfo"), {file});
    // The line break in the pattern makes it match a count of exactly 1 and not 10 or 12.
    EXPECT_FALSE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
}

TEST_F(Memos, TheBandGrowsToTheTextOrCollapsesForAnEmptyMemo)
{
    struct Case
    {
        const char *name;
        QString band;
        bool grows; // the next band starts below the design height
        bool collapses;
    };
    const QStringList three{"one", "two", "three"};
    const QList<Case> cases{
        {"three lines grow the band", Memo("M", three, {"MMHeight = 50", "AutoSizeBand = True"}), true, false},
        {"an empty memo alone collapses it", Memo("M", {}, {"AutoSizeBand = True"}), false, true},
        {"an empty memo beside a probe keeps it",
         Memo("M", {}, {"AutoSizeBand = True"}) + "object Q: ProbeElement\nLeft = 100\nCaption = 'q'\nend\n", false,
         false},
        {"two memos: the taller wins",
         Memo("M", {"a"}, {"MMHeight = 50", "AutoSizeBand = True"})
             + Memo("N", three, {"Left = 100", "MMLeft = 1000", "MMHeight = 50", "AutoSizeBand = True"}),
         true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded prints are shared by all runs, so each run needs an empty list.
        ProbePrints().clear();
        TqzrReport run;
        run.SetPage(PageLayout(Band("Band1", 0, 100, c.band) + After()));
        run.PrintReport();
        // Stays -1 if P is never printed, which fails all three expectations below.
        int after = -1;
        for (const ProbePrint &print : ProbePrints()) {
            if (print.Probe == "P")
                after = print.YPos;
        }
        // The band starts at the top margin, 100.
        if (c.grows)
            EXPECT_GT(after, 200);
        else if (c.collapses)
            EXPECT_EQ(after, 100);
        else
            EXPECT_EQ(after, 200);
        if (QString(c.name).startsWith("two")) {
            // The band is as tall as the three-line memo needs.
            TqzrReport single;
            ProbePrints().clear();
            single.SetPage(PageLayout(
                Band("Band1", 0, 100, Memo("N", three, {"MMHeight = 50", "AutoSizeBand = True"})) + After()));
            single.PrintReport();
            EXPECT_EQ(after, ProbePrints().last().YPos);
        }
    }
}

TEST_F(Memos, PrefixMarksLongWordsAndTheDirectPdf)
{
    // A single & is a prefix mark and vanishes, while && prints one &. The long word has no blank
    // to wrap at and stays whole, although the memo is narrow.
    const QString body = Band("Band1", 0, 300,
                              Memo("M", {"A&B", "A&&B", "Supercalifragilisticexpialidocious-and-more"},
                                   {"MMWidth = 150", "MMHeight = 300"}));
    EXPECT_EQ(PrintedLines(Run(body)),
              (QStringList{"AB", "A&B", "Supercalifragilisticexpialidocious-and-more"}));
    EXPECT_TRUE(PrintedLines(Run(body, true)).isEmpty());
}

TEST_F(Memos, LongLinesWrapAtBlanksToTheMemoWidth)
{
    const QString words = QStringLiteral("one two three four five six seven eight nine ten eleven twelve");
    const QStringList printed
        = PrintedLines(Run(Band("Band1", 0, 100, Memo("M", {words}, {"MMWidth = 200", "AutoSizeBand = True"}))));
    EXPECT_GT(printed.size(), 2);
    // Joining with one blank restores the input only if each wrap replaced one blank and no word
    // was lost or repeated.
    EXPECT_EQ(printed.join(u' '), words);
}
