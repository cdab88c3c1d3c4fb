/*
 * Runs small layouts with frames and checks where, in what order and on which page their contents
 * print. Helper functions build the layout text, and the fixture's Run sets it as the report's
 * page, writes a PDF and answers its file name. Some tests read the words back from that PDF;
 * others read the records that probe elements leave in ProbePrints. The expected positions include
 * page margins of 100. The last test runs no report and paints a frame into an image instead.
 */
#include "PdfWords.h"

#include "report/TqzrFrame.h"

#include <QImage>

namespace {

// More carries what makes the plain band into another kind, such as BandType and Dataset for a
// loop.
QString Band(const QString &Name, int Top, int Height, const QString &Inner, const QStringList &More = {})
{
    return ObjectBlock(QStringLiteral("TqzrBand"), Name,
                       QStringList{QStringLiteral("Top = %1").arg(Top), QStringLiteral("MMHeight = %1").arg(Height)}
                           + More,
                       Inner);
}

QString Frame(const QString &Name, const QStringList &Properties, const QString &Inner)
{
    return ObjectBlock(QStringLiteral("TqzrFrame"), Name, Properties, Inner);
}

// Name is both the object name and the caption, so a record or a printed word leads back to its
// probe.
QString Probe(const QString &Name, const QStringList &Properties = {})
{
    return ObjectBlock(QStringLiteral("ProbeElement"), Name,
                       QStringList{QStringLiteral("Caption = '%1'").arg(Name)} + Properties);
}

class Frames : public ReportRunTest
{
protected:
    // The counter gives each run its own file, so a test can run twice without overwriting the
    // first result. Direct chooses Pdf, which leaves out what is inside frames.
    QString Run(const QString &Body, bool Direct = false)
    {
        report.SetPage(PageLayout(Body));
        const QString file = dir.filePath(QStringLiteral("frame-%1.pdf").arg(++runs));
        if (Direct)
            report.Pdf(file);
        else
            report.ExportPdf(file);
        return file;
    }

    // The prints of one probe.
    QList<ProbePrint> PrintsOf(const QString &Probe) const
    {
        // Reads the shared record list, which holds the prints since it was last cleared, and
        // keeps their order.
        QList<ProbePrint> prints;
        for (const ProbePrint &print : ProbePrints()) {
            if (print.Probe == Probe)
                prints.append(print);
        }
        return prints;
    }

    int runs = 0;
};

} // namespace

TEST_F(Frames, AnElementPrintsRelativeToTheFrameAndNotInTheDirectPdf)
{
    // Beside is a child of the band and not of the frame. It shows that the direct PDF leaves out
    // the frame's contents and not the whole band.
    const QString body = Band("Band1", 0, 400,
                              Frame("F", {"MMLeft = 300", "MMTop = 100", "MMWidth = 800", "MMHeight = 250"},
                                    ObjectBlock("TqzrLabel", "L", {"MMLeft = 50", "MMTop = 20", "Caption = 'Inside'"}))
                                  + ObjectBlock("TqzrLabel", "Beside", {"MMLeft = 1200", "Caption = 'Beside'"}));
    const QList<PdfWord> words = PdfWordsOf(Run(body), 1);
    const auto inside = FindWord(words, "Inside");
    // Stops the test here and lists the words found, because the checks below read through inside.
    ASSERT_TRUE(inside) << WordTexts(words).join(u' ').toStdString();
    // 50 inside the frame at 300, plus the left margin of 100.
    EXPECT_NEAR(inside->xMin, PointsOf(450), 1.0);
    // Below the band's top (the top margin, 100) by the frame's 100 and the
    // label's 20.
    EXPECT_GE(inside->yMin, PointsOf(220) - 0.5);
    EXPECT_LT(inside->yMin, PointsOf(260));

    EXPECT_EQ(WordTexts(PdfWordsOf(Run(body, true), 1)), QStringList{"Beside"});
}

TEST_F(Frames, ElementsPrintInTheFramesSortOrderOncePerRecord)
{
    struct Case
    {
        QString sort;
        QStringList order;
    };
    // Upper has the smaller Top (0 against 10) and Lower the smaller Left (0 against 100), so the
    // two sort orders must give opposite results.
    const QList<Case> cases{{"soTopLeft", {"Upper", "Lower"}}, {"soLeftTop", {"Lower", "Upper"}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sort.toStdString());
        // The records outlive a run; without this the second case would also see the prints of the
        // first.
        ProbePrints().clear();
        TqzrReport run;
        run.AddDataset(new RowsDataset(&run, "Rows", NumberedRows(2)));
        run.SetPage(PageLayout(
            Band("Band1", 0, 300,
                 Frame("F", {"MMLeft = 200", "MMTop = 30", "Sort = " + c.sort},
                       Probe("Upper", {"Top = 0", "Left = 100", "Field = 'Rows.N'"})
                           + Probe("Lower", {"Top = 10", "Left = 0", "Field = 'Rows.N'"})),
                 {"BandType = btLoop", "Dataset = 'Rows'"})));
        run.PrintReport();
        QStringList printed;
        for (const ProbePrint &print : ProbePrints()) {
            // Name and field value make one string, such as "Upper1" for the record with N = 1, so
            // one list shows the sort order and that no element is repeated or left out for a
            // record.
            printed.append(print.Probe + print.Value);
            // The frame's position is the offset of its elements.
            EXPECT_EQ(print.OfsX, 200);
        }
        EXPECT_EQ(printed, (QStringList{c.order[0] + "1", c.order[1] + "1", c.order[0] + "2", c.order[1] + "2"}));
    }
}

TEST_F(Frames, BandsInAFramePrintAtItsPlaceAndKeepThePagePosition)
{
    AddRows("Rows", NumberedRows(3));
    const QString frame = Frame("F", {"MMLeft = 500", "MMTop = 40"},
                                Band("List", 0, 100, Probe("Item", {"Field = 'Rows.N'"}),
                                     {"BandType = btLoop", "Dataset = 'Rows'"})
                                    + Band("Total", 10, 100, Probe("Total")));
    Run(Band("Band1", 0, 150, frame + Probe("Own")) + Band("Next", 10, 100, Probe("Next")));
    // The bands stack from the page position of the frame's band (the top
    // margin, 100).
    QList<int> items;
    for (const ProbePrint &print : PrintsOf("Item")) {
        items.append(print.YPos);
        EXPECT_EQ(print.OfsX, 500);
    }
    // Three rows of 100 start at 100, 200 and 300, and Total follows at 400. The frame's MMLeft of
    // 500 becomes the horizontal offset, but its MMTop of 40 adds nothing here.
    EXPECT_EQ(items, (QList<int>{100, 200, 300}));
    ASSERT_EQ(PrintsOf("Total").size(), 1);
    EXPECT_EQ(PrintsOf("Total").first().YPos, 400);
    // The next band follows the frame's band, not the frame's bands.
    ASSERT_EQ(PrintsOf("Next").size(), 1);
    // Band1 starts at 100 and is 150 high, which gives 250, although the frame's bands ran down to
    // 500.
    EXPECT_EQ(PrintsOf("Next").first().YPos, 250);
}

TEST_F(Frames, BandsThatBreakThePageStillLeaveThePositionOfTheFramesBand)
{
    AddRows("Rows", NumberedRows(4));
    // A spacer moves the frame's band down to 2500; the frame's list of
    // four rows of 100 needs the page's end (2870) and breaks it.
    const QString frame = Frame("F", {"MMLeft = 0"},
                                Band("List", 0, 100, Probe("Item", {"Field = 'Rows.N'"}),
                                     {"BandType = btLoop", "Dataset = 'Rows'"}));
    Run(Band("Spacer", 0, 2400, Probe("Spacer")) + Band("Band1", 10, 100, frame)
        + Band("Next", 20, 100, Probe("Next")));
    QList<int> pages;
    for (const ProbePrint &print : PrintsOf("Item"))
        pages.append(print.Page);
    // The first three rows end at 2600, 2700 and 2800. A fourth would end at 2900, past 2870, so
    // it goes to page 2.
    EXPECT_EQ(pages, (QList<int>{1, 1, 1, 2}));
    // The position is the one the frame's band had before its bands broke
    // the page: 2500, and its band's 100 after it.
    ASSERT_EQ(PrintsOf("Next").size(), 1);
    // Only the vertical position is put back; the page stays the one the break led to.
    EXPECT_EQ(PrintsOf("Next").first().Page, 2);
    EXPECT_EQ(PrintsOf("Next").first().YPos, 2600);
}

TEST_F(Frames, AnAutoSizeMemoInAFramePrintsOnlyWhatFitsThePage)
{
    QStringList lines;
    for (int i = 1; i <= 200; ++i)
        lines.append(QStringLiteral("line %1").arg(i));
    const QString memo = ObjectBlock("TqzrMemo", "M", {"MMWidth = 1000", "AutoSizeBand = True", LinesProperty(lines)});
    const QString file = Run(Band("Band1", 0, 100, Frame("F", {"MMTop = 0"}, memo)));
    // Lines that don't fit are dropped and not carried over to a second page.
    EXPECT_EQ(PdfPageCount(file), 1);
    QStringList printed;
    const QStringList words = WordTexts(PdfWordsOf(file, 1));
    // Each line prints as two words, "line" and its number, so the words are joined in pairs.
    // Testing i + 1 keeps an odd last word from reading past the end.
    for (qsizetype i = 0; i + 1 < words.size(); i += 2)
        printed.append(words[i] + u' ' + words[i + 1]);
    ASSERT_GT(printed.size(), 20);
    EXPECT_LT(printed.size(), 200);
    // The kept lines must be the first ones, in order and without a gap; the two checks above only
    // show that the memo outgrew the band and was cut.
    EXPECT_EQ(printed, lines.mid(0, printed.size()));
}

TEST_F(Frames, TheDesignViewIsASilverBoxWithTheClassName)
{
    TqzrFrame frame;
    frame.SetMMWidth(600);
    frame.SetMMHeight(300);
    EXPECT_TRUE(frame.AcceptsControls());
    QImage image(frame.Width(), frame.Height(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The scope ends the canvas before the image is read.
        TCanvas canvas(&image);
        frame.Paint(canvas);
    }
    EXPECT_EQ(image.pixelColor(3, image.height() / 2), QColor(0xC0, 0xC0, 0xC0));
    // Silver has a grey value of 192, so pixels below 100 in the middle row come from the class
    // name.
    int dark = 0;
    for (int x = 0; x < image.width(); ++x)
        dark += qGray(image.pixel(x, image.height() / 2)) < 100;
    EXPECT_GT(dark, 3);
}
