/*
 * Runs whole reports from layout text and checks where, on which page and in what order their
 * bands print. Band and Probe build the layout, the fixture's Print loads it with an optional
 * script and runs it, and the probe elements log a ProbePrint with value, page and position as
 * they print. The tests then compare that log with positions worked out from the page geometry.
 * The log is shared between reports, so a test that runs several of them clears it before each
 * run.
 */
#include "ReportRunFixture.h"

#include "core/support/RecordingNotifier.h"

namespace {

// A band block of layout text: name, properties (one "Name = value" a
// line) and the blocks nested in it.
QString Band(const QString &name, int top, const QStringList &properties, const QString &inner = QString())
{
    QString text = QStringLiteral("object %1: TqzrBand\nTop = %2\n").arg(name).arg(top);
    for (const QString &property : properties)
        text += property + u'\n';
    return text + inner + QStringLiteral("end\n");
}

QString Probe(const QString &name, const QString &field, const QStringList &properties = {})
{
    // Both values go into one arg call, so a percent sign in the name is not taken for a place
    // marker when the field is filled in.
    QString text = QStringLiteral("object %1: ProbeElement\nField = '%2'\n").arg(name, field);
    for (const QString &property : properties)
        text += property + u'\n';
    return text + QStringLiteral("end\n");
}

// Adds a one-call run to the report fixture. Datasets must be added before Print is called,
// because the run starts inside it.
class BandPrinting : public ReportRunTest
{
protected:
    void Print(const QString &pageBody, const QStringList &code = {})
    {
        report.SetPage(PageLayout(pageBody));
        report.SetCode(code);
        report.PrintReport();
    }

    QList<ProbePrint> PrintsOf(const QString &probe) const
    {
        QList<ProbePrint> prints;
        for (const ProbePrint &print : ProbePrints()) {
            if (print.Probe == probe)
                prints.append(print);
        }
        return prints;
    }
};

} // namespace

TEST_F(BandPrinting, ColumnsSpreadRecordsOverRowsAndFirstLabelSkipsPositions)
{
    // Printable width 1900: three columns of 633.
    struct Case
    {
        // Expected prints list probe, value, page, vertical position and horizontal offset, in
        // tenths of a millimetre. 1900 / 3 is cut to 633, so the columns start at 0, 633 and 1266.
        // A first label of 5 leaves four positions blank, the whole first row and one column of
        // the second, so record 1 lands at 200, 633.
        const char *name;
        QStringList extra;
        QList<ProbePrint> expected;
    };
    const QList<Case> cases{
        {"seven records in three columns",
         {},
         {{"P", "1", 1, 100, 0},
          {"P", "2", 1, 100, 633},
          {"P", "3", 1, 100, 1266},
          {"P", "4", 1, 200, 0},
          {"P", "5", 1, 200, 633},
          {"P", "6", 1, 200, 1266},
          {"P", "7", 1, 300, 0}}},
        {"first label 5 skips a row and a column",
         {"FirstLabel = 5"},
         {{"P", "1", 1, 200, 633},
          {"P", "2", 1, 200, 1266},
          {"P", "3", 1, 300, 0},
          {"P", "4", 1, 300, 633},
          {"P", "5", 1, 300, 1266},
          {"P", "6", 1, 400, 0},
          {"P", "7", 1, 400, 633}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProbePrints().clear();
        // A fresh report for each case keeps column and record counters from carrying over.
        TqzrReport run;
        auto *rows = new RowsDataset(&run, QStringLiteral("Rows"), NumberedRows(7));
        run.AddDataset(rows);
        QStringList properties{"BandType = btLoop", "Dataset = 'Rows'", "MMHeight = 100", "Columns = 3"};
        properties += c.extra;
        run.SetPage(PageLayout(Band("Band1", 0, properties, Probe("P", "Rows.N"))));
        run.PrintReport();
        EXPECT_EQ(ProbePrints(), c.expected);
        auto *band = run.PageRuntime()->findChild<TqzrCustomBand *>(QStringLiteral("Band1"));
        // After the loop the detail number stands one past the seven records. It is 8 in both
        // cases, so skipped label positions are not counted.
        EXPECT_EQ(band->DetailNum(), 8);
        EXPECT_EQ(band->PrintedCount(), 7);
    }
}

TEST_F(BandPrinting, TheFirstLabelQuestionIsAskedOnceAndItsAnswerUsed)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(4));
    QList<QObject *> askedBy;
    // The handler's 5 must win over the 2 in the layout: with 2, record 1 would print at 100, 633
    // instead of 200, 633. Four records print but the question comes once.
    report.OnUserInput = [&askedBy](QObject *Sender, int Action) {
        EXPECT_EQ(Action, 1);
        askedBy.append(Sender);
        qobject_cast<TqzrCustomBand *>(Sender)->SetFirstLabel(5);
    };
    Print(Band("Band1", 0,
               {"BandType = btLoop", "Dataset = 'Rows'", "MMHeight = 100", "Columns = 3", "FirstLabel = 2",
                "FirstLabelQuestion = True"},
               Probe("P", "Rows.N")));
    ASSERT_EQ(askedBy.size(), 1);
    EXPECT_EQ(askedBy.first()->objectName(), "Band1");
    EXPECT_EQ(ProbePrints(), (QList<ProbePrint>{{"P", "1", 1, 200, 633},
                                                {"P", "2", 1, 200, 1266},
                                                {"P", "3", 1, 300, 0},
                                                {"P", "4", 1, 300, 633}}));
}

TEST_F(BandPrinting, ADisabledRecordTakesNoColumnButTheDatasetMovesOn)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(4));
    // The handler assigns Enabled on every call, so it can switch the band back on for record 3.
    // That works because OnPrint still runs while the band is disabled.
    Print(Band("Band1", 0,
               {"BandType = btLoop", "Dataset = 'Rows'", "MMHeight = 100", "Columns = 3", "OnPrint = 'SkipSecond'"},
               Probe("P", "Rows.N")),
          {"var n: Integer;", "procedure SkipSecond;", "begin", "  n := n + 1;", "  Band1.Enabled := n <> 2;",
           "end;", "begin", "  n := 0;", "end."});
    EXPECT_EQ(Values(), (QStringList{"1", "3", "4"}));
    QList<int> offsets;
    for (const ProbePrint &print : ProbePrints())
        offsets.append(print.OfsX);
    // Record 3 takes the second column, right after record 1, so the row has no gap.
    EXPECT_EQ(offsets, (QList<int>{0, 633, 1266}));
    // Three printed records plus one: the disabled record is not counted.
    EXPECT_EQ(report.PageRuntime()->findChild<TqzrCustomBand *>(QStringLiteral("Band1"))->DetailNum(), 4);
}

TEST_F(BandPrinting, ABandBreaksWhenItAndTheFootersDoNotFitAndNeverWhenTheyCannotFitAtAll)
{
    // Printable bottom 2870; every-page footers 100 high.
    struct Case
    {
        const char *name;
        int height;
        int records;
        QList<QPair<int, int>> pagesAndPositions;
    };
    // A 300 high record at 2200 ends at 2500, and with the footer at 2600, inside 2870. The next
    // would need 2500 + 300 + 100 = 2900, so it starts page 2. A 2770 high record plus the footer
    // needs 2870, more than the 2770 an empty page offers, so a new page would not help and record
    // 2 prints at 2870 on the same page.
    const QList<Case> cases{
        {"30 mm records break after 2200", 300, 9,
         {{1, 100}, {1, 400}, {1, 700}, {1, 1000}, {1, 1300}, {1, 1600}, {1, 1900}, {1, 2200}, {2, 100}}},
        {"277 mm never breaks", 2770, 2, {{1, 100}, {1, 2870}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProbePrints().clear();
        TqzrReport run;
        run.AddDataset(new RowsDataset(&run, QStringLiteral("Rows"), NumberedRows(c.records)));
        run.SetPage(PageLayout(
            Band("Band1", 0, {"BandType = btLoop", "Dataset = 'Rows'", QStringLiteral("MMHeight = %1").arg(c.height)},
                 Probe("P", "Rows.N"))
            + Band("Footer1", 50, {"BandType = btFooter", "PrintOnEveryPage = True", "MMHeight = 100"},
                   Probe("F", ""))));
        run.PrintReport();
        QList<QPair<int, int>> got;
        for (const ProbePrint &print : ProbePrints()) {
            // Footer prints are left out of the comparison; they matter only for the room they
            // take.
            if (print.Probe == "P")
                got.append({print.Page, print.YPos});
        }
        EXPECT_EQ(got, c.pagesAndPositions);
    }
}

TEST_F(BandPrinting, MaxPagesStopsAtTheFirstRecordThatStartsWhileMorePagesAreRecorded)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(9));
    // Two 1000 high records fit on a page. Record 5 starts with two pages recorded, which is not
    // more than MaxPages, so it still prints and opens page 3. Record 6 finds three pages and the
    // run stops.
    Print(QStringLiteral("MaxPages = 2\n")
          + Band("Band1", 0, {"BandType = btLoop", "Dataset = 'Rows'", "MMHeight = 1000"}, Probe("P", "Rows.N"))
          + Band("After", 10, {"MMHeight = 100"}, Probe("A", "")));
    QList<int> pages;
    for (const ProbePrint &print : ProbePrints())
        pages.append(print.Page);
    // The probe of After would add an empty value here, so its absence shows that the stop also
    // covers later bands.
    EXPECT_EQ(Values(), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(pages, (QList<int>{1, 1, 2, 2, 3}));
    EXPECT_EQ(report.Printer()->NumberOfPages(), 3);
}

TEST_F(BandPrinting, AFooterAlignedToTheBottomPrintsAtTheEndOfThePrintableArea)
{
    // The footer's top is 2870 - 200 = 2670, although the body ends at 250, and the page position
    // is left at the printable bottom.
    Print(Band("Body", 0, {"MMHeight = 150"}, Probe("B", ""))
          + Band("Footer1", 10, {"BandType = btFooter", "AlignToBottom = True", "MMHeight = 200"}, Probe("F", "")));
    EXPECT_EQ(Positions(), (QList<int>{100, 2670}));
    EXPECT_EQ(report.PageRuntime()->YPos(), 2870);
}

TEST_F(BandPrinting, GroupBandsPrintConsecutiveRecordsOfOneKeyPerPassOfTheirBase)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(5, {"A", "A", "B", "C", "C"}));
    // The base has no height of its own and adds nothing to the positions. Its passes cover the
    // keys A, B and C, and the group inside stops where the key changes.
    Print(Band("Base", 0, {"BandType = btGroupBase", "Dataset = 'Rows'"},
               Band("Head", 0, {"BandType = btHeader", "MMHeight = 100"}, Probe("H", "Rows.Grp"))
                   + Band("Group1", 10, {"BandType = btGroup", "Dataset = 'Rows'", "GroupExpr = '[Rows.Grp]'",
                                         "MMHeight = 100"},
                          Probe("G", "Rows.N"))));
    QStringList seen;
    for (const ProbePrint &print : ProbePrints())
        seen.append(print.Probe + u':' + print.Value + u'@' + QString::number(print.YPos));
    // The header shows the key of the records that follow it, so the dataset already stands on the
    // group's first record when the header prints. Three headers and five records fill eight steps
    // of 100.
    EXPECT_EQ(seen, (QStringList{"H:A@100", "G:1@200", "G:2@300", "H:B@400", "G:3@500", "H:C@600", "G:4@700",
                                 "G:5@800"}));
}

TEST_F(BandPrinting, ADisabledGroupBaseEndsItsLoopAndTheReportGoesOn)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(3, {"A", "B", "C"}));
    // Off disables the base as its first pass begins, so no group record prints. After must still
    // print, which also shows that the loop comes to an end with records left over.
    Print(Band("Base", 0, {"BandType = btGroupBase", "Dataset = 'Rows'", "OnPrint = 'Off'"},
               Band("Group1", 0, {"BandType = btGroup", "Dataset = 'Rows'", "GroupExpr = '[Rows.Grp]'",
                                  "MMHeight = 100"},
                    Probe("G", "Rows.N")))
              + Band("After", 10, {"MMHeight = 100"}, Probe("A", "")),
          {"procedure Off;", "begin", "  Base.Enabled := False;", "end;", "begin", "end."});
    ASSERT_EQ(ProbePrints().size(), 1);
    EXPECT_EQ(ProbePrints().first().Probe, "A");
}

TEST_F(BandPrinting, BreakPageStartsANewPageOnlyAfterSomethingPrinted)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(3));
    // First asks for a page break as well, but nothing has printed before it, so it stays on page
    // 1.
    Print(Band("First", 0, {"BreakPage = True", "MMHeight = 100"}, Probe("O1", ""))
          + Band("Band1", 10, {"BandType = btLoop", "Dataset = 'Rows'", "BreakPage = True", "MMHeight = 100"},
                 Probe("P", "Rows.N"))
          + Band("Last", 20, {"BreakPage = True", "MMHeight = 100"}, Probe("O2", "")));
    QStringList seen;
    for (const ProbePrint &print : ProbePrints())
        seen.append(QStringLiteral("%1%2 p%3 y%4").arg(print.Probe, print.Value).arg(print.Page).arg(print.YPos));
    // The loop's first record follows the once band on page 1; each later
    // record and the last once band start a page.
    EXPECT_EQ(seen, (QStringList{"O1 p1 y100", "P1 p1 y200", "P2 p2 y100", "P3 p3 y100", "O2 p4 y100"}));
}

TEST_F(BandPrinting, AnEveryPageFooterNeverCausesAFitBreak)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(1));
    // The body ends at 2800 and the footer runs to 3100, past the printable bottom at 2870. The
    // footer still prints at 2800 on page 1 instead of moving to a new page.
    Print(Band("Body", 0, {"MMHeight = 2700"}, Probe("B", ""))
          + Band("Footer1", 10, {"BandType = btFooter", "PrintOnEveryPage = True", "MMHeight = 300"},
                 Probe("F", "")));
    EXPECT_EQ(report.Printer()->NumberOfPages(), 1);
    EXPECT_EQ(Positions(), (QList<int>{100, 2800}));
}

TEST_F(BandPrinting, AnElementWithMoreContinuesTheRecordOnTheNextPageOnlyOnThePrinterPath)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(1));
    const QString body = Band("Band1", 0, {"BandType = btLoop", "Dataset = 'Rows'", "MMHeight = 100"},
                              Probe("P", "Rows.N", {"Passes = 3"}));
    // Three passes for one record need three pages, even though the band is only 100 high and
    // there is plenty of room below it.
    Print(body);
    QList<int> pages;
    for (const ProbePrint &print : ProbePrints())
        pages.append(print.Page);
    EXPECT_EQ(pages, (QList<int>{1, 2, 3}));

    ProbePrints().clear();
    TqzrReport direct;
    direct.AddDataset(new RowsDataset(&direct, QStringLiteral("Rows"), NumberedRows(1)));
    direct.SetPage(PageLayout(body));
    // The direct PDF path gives the element one pass and does not come back for the rest.
    direct.Pdf(dir.filePath(QStringLiteral("one-pass.pdf")));
    EXPECT_EQ(ProbePrints().size(), 1);
}

TEST_F(BandPrinting, LayoutChecksRaiseBeforeAnythingPrints)
{
    struct Case
    {
        const char *name;
        QString body;
        QString message;
    };
    // Used alone, this block has no base around it; nested in a base of another dataset, it does
    // not count as that base's group.
    const QString group = Band("Group1", 0, {"BandType = btGroup", "Dataset = 'Rows'", "GroupExpr = '[Rows.N]'",
                                             "MMHeight = 100"},
                               Probe("G", "Rows.N"));
    // The dataset Other is never added, yet the expected message is about the missing group, so
    // the group check comes before any complaint about the dataset.
    const QList<Case> cases{
        {"group base without a group",
         Band("Base", 0, {"BandType = btGroupBase", "Dataset = 'Rows'"}, Band("Inner", 0, {"MMHeight = 100"})),
         "Band Base is GroupBase band. You must put Group band on GroupBase band."},
        {"group base with controls", Band("Base", 0, {"BandType = btGroupBase", "Dataset = 'Rows'"}, Probe("X", "")),
         "Band Base is GroupBase band. You can't put controls on GroupBase band."},
        {"group without a base", group, "Band Group1 is Group band. You must put Group band on GroupBase band."},
        {"group base on another dataset",
         Band("Base", 0, {"BandType = btGroupBase", "Dataset = 'Other'"}, group),
         "Band Base is GroupBase band. You must put Group band on GroupBase band."},
        {"group without an expression",
         Band("Base", 0, {"BandType = btGroupBase", "Dataset = 'Rows'"},
              Band("Group1", 0, {"BandType = btGroup", "Dataset = 'Rows'", "MMHeight = 100"})),
         "Can't use group band if GroupExpr not assigned."},
        {"two page headers",
         Band("H1", 0, {"BandType = btHeader", "MMHeight = 100"}) + Band("H2", 10, {"BandType = btHeader"}),
         "More than one header on the same band."},
        {"a dataset that is not there",
         Band("Band1", 0, {"BandType = btLoop", "Dataset = 'Nowhere'", "MMHeight = 100"}),
         "Can't find dataset with name Nowhere."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ProbePrints().clear();
        TqzrReport run;
        run.AddDataset(new RowsDataset(&run, QStringLiteral("Rows"), NumberedRows(2)));
        run.SetPage(PageLayout(c.body));
        EXPECT_EQ(RaisedBy([&] { run.PrintReport(); }), c.message);
        // An empty log shows that the error came before the first element printed, not halfway
        // through a page.
        EXPECT_TRUE(ProbePrints().isEmpty());
    }
}
