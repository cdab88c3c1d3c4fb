/*
 * Follows report graphs from layout text to the drawn PDF and tests the graph, series and axis
 * objects on their own. The text helpers nest: Item makes a series, Graph wraps the items, and
 * LoopThenFooter puts the graph into a footer after a loop over Rows, so the points gather during
 * the loop and are drawn after it. The fixture's Run exports such a page, and pdftoppm and
 * pdftotext turn the PDF into a picture and words. Regions in palette colours then stand for bars
 * or slices, and the words for labels and legends. The GraphElement tests use the objects
 * directly, without the fixture.
 */
#include "ReportRunFixture.h"

#include "platform/chart/ChartPalette.h"
#include "report/LayoutText.h"
#include "report/TqzrBand.h"
#include "report/TqzrForm.h"
#include "report/TqzrGraph.h"
#include "tests/support/ImageBlobs.h"

#include <QDate>
#include <QImage>
#include <QRegularExpression>

#include <thread>
#include <vector>

namespace {

// A block of layout text: class, name and one "Name = value" a line.
QString Block(const QString &cls, const QString &name, const QStringList &properties, const QString &inner = {})
{
    // Inner goes in unchanged before the closing end, so it has to be made of whole blocks that
    // finish with a line break, as this function returns them.
    QString text = QStringLiteral("object %1: %2\n").arg(name, cls);
    for (const QString &property : properties)
        text += property + u'\n';
    return text + inner + QStringLiteral("end\n");
}

// One series item of a graph's Series collection.
QString Item(const QStringList &properties)
{
    // There is no line break after end, because Graph joins the items with line breaks and sets
    // the closing > right behind the last one.
    return QStringLiteral("item\n") + properties.join(u'\n') + QStringLiteral("\nend");
}

QString Graph(const QString &name, const QStringList &properties, const QStringList &items)
{
    // The caller's properties follow the standard size and may name one of its lines again, as the
    // group test does with MMHeight = 400.
    QStringList all{"MMWidth = 1200", "MMHeight = 800"};
    all += properties;
    if (!items.isEmpty())
        all.append(QStringLiteral("Series = <\n%1>").arg(items.join(u'\n')));
    return Block("TqzrGraph", name, all);
}

// A loop band over Rows and, after it, a report footer holding Inner.
QString LoopThenFooter(const QString &inner)
{
    // Top puts the loop (0) before the footer (10). The footer's height of 900 leaves room for the
    // standard graph of 800.
    return Block("TqzrBand", "Rows1", {"Top = 0", "BandType = btLoop", "Dataset = 'Rows'", "MMHeight = 50"})
           + Block("TqzrBand", "Foot", {"Top = 10", "BandType = btFooter", "MMHeight = 900"}, inner);
}

QList<QVariantMap> ValueRows(const QList<int> &values)
{
    QList<QVariantMap> rows;
    // The names count the rows from 1, whatever the values: {3, 7} gives r1 with 3 and r2 with 7.
    for (int i = 0; i < values.size(); ++i)
        rows.append({{"N", values.at(i)}, {"Name", QStringLiteral("r%1").arg(i + 1)}});
    return rows;
}

int Blobs(const QImage &image, const QColor &colour, int minPixels = 20)
{
    return ColourBlobs(image, colour, minPixels);
}

// Page 1 of a PDF as pdftoppm renders it, in colour.
QImage Rendered(const QString &file)
{
    // With -singlefile pdftoppm adds only .png to the given name and no page number, so the
    // picture of graph-1.pdf is graph-1.pdf.png. The picture has 100 dots an inch, on which the
    // pixel counts depend.
    RunTool(QStringLiteral("pdftoppm"), {"-r", "100", "-png", "-f", "1", "-l", "1", "-singlefile", file, file});
    return QImage(file + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

// The regions of every palette colour: the slices of a pie.
int PaletteBlobs(const QImage &image)
{
    // Colours are counted one by one, so touching slices stay apart as long as their colours
    // differ. Five slices in five colours give 5, and an empty page gives 0.
    int blobs = 0;
    for (int i = 0; i < ChartPalette::Count(); ++i)
        blobs += Blobs(image, ChartPalette::At(i));
    return blobs;
}

QStringList Words(const QString &file)
{
    // The final "-" sends the text to standard output, from where RunTool answers it. -layout
    // keeps the words of one printed line together, and the split then drops the blanks it puts
    // between them.
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, "-"})
        .split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}

class Graphs : public ReportRunTest
{
protected:
    // Runs the page body through the recorded pages (or the direct PDF)
    // and answers the PDF's file name.
    QString Run(const QString &body, bool direct = false)
    {
        // A test may call this several times: the page is replaced and the file number rises,
        // while the rows from AddRows still serve the later runs.
        report.SetPage(PageLayout(body));
        const QString file = dir.filePath(QStringLiteral("graph-%1.pdf").arg(++runs));
        if (direct)
            report.Pdf(file);
        else
            report.ExportPdf(file);
        return file;
    }
    // Finds the graph in the report's own layout form, where its gathered points can be read after
    // a run. The result is null if no graph has that name.
    TqzrGraph *Printed(const QString &name) const { return report.LayoutForm()->findChild<TqzrGraph *>(name); }

    int runs = 0;
};

} // namespace

TEST_F(Graphs, FiveRecordsGiveFiveBarsOrSlices)
{
    AddRows(QStringLiteral("Rows"), ValueRows({3, 7, 2, 9, 5}));
    struct Case
    {
        const char *type;
        bool view3D;
    };
    for (const Case c : {Case{"gtBar", false}, Case{"gtHBar", false}, Case{"gtBar", true}, Case{"gtPie", false},
                         Case{"gtPie", true}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.type).arg(c.view3D).toStdString());
        // Without a legend the picture holds only the graph itself, which the region counts rely
        // on.
        const QString file = Run(LoopThenFooter(
            Graph("G", {QStringLiteral("GraphType = %1").arg(c.type), "Legend = lgNoLegend",
                        QStringLiteral("View3D = %1").arg(c.view3D ? "True" : "False")},
                  {Item({"Values = '[Rows.N]'", "Labels = '[Rows.Name]'"})})));
        const QImage page = Rendered(file);
        // Slices take a palette colour each, so all colours are added up. The bars of one series
        // share its colour, so five separate regions of the first colour are five bars, in the 3D
        // view too.
        if (QString(c.type) == "gtPie")
            EXPECT_EQ(PaletteBlobs(page), 5);
        else
            EXPECT_EQ(Blobs(page, ChartPalette::At(0)), 5);
    }
    // The bottom axis names the bars by the labels.
    const QStringList words = Words(Run(LoopThenFooter(
        Graph("G", {"GraphType = gtBar", "Legend = lgNoLegend"},
              {Item({"Values = '[Rows.N]'", "Labels = '[Rows.Name]'"})}))));
    // Looks for the labels as one sequence within the words, since the axes may print other text
    // around them.
    EXPECT_TRUE(words.join(u' ').contains("r1 r2 r3 r4 r5")) << words.join(u' ').toStdString();
}

TEST_F(Graphs, TheLegendListsTheValuesLabelsOrPercents)
{
    AddRows(QStringLiteral("Rows"), ValueRows({1, 3}));
    struct Case
    {
        const char *legend;
        QString expected;
    };
    // The values 1 and 3 add up to 4, hence 25 % and 75 %. The value or percentage stands before
    // its label. The whole page text is compared, so the slices may not print any text beside the
    // legend's.
    for (const Case &c : {Case{"lgJustLabels", "r1 r2"}, Case{"lgLabelsAndValues", "1 r1 3 r2"},
                          Case{"lgProcentsAndLabels", "25 % r1 75 % r2"}}) {
        SCOPED_TRACE(c.legend);
        const QString file = Run(LoopThenFooter(Graph("G", {QStringLiteral("Legend = %1").arg(c.legend)},
                                                      {Item({"Values = '[Rows.N]'", "Labels = '[Rows.Name]'"})})));
        EXPECT_EQ(Words(file).join(u' '), c.expected);
    }
}

TEST_F(Graphs, DateLabelsMakeAnXYSeriesWithDatesOnTheBottomAxis)
{
    QList<QVariantMap> rows;
    // Gives 2, 4, 6 and 8 March with the values 10, 20, 30 and 40.
    for (int day = 1; day <= 4; ++day)
        rows.append({{"N", day * 10}, {"Day", QDateTime(QDate(2024, 3, day * 2), QTime(0, 0))}});
    AddRows(QStringLiteral("Rows"), rows);
    const QString file = Run(LoopThenFooter(
        Graph("G",
              {"GraphType = gtLine", "Legend = lgNoLegend", "BottomAxe.IsDateTime = True",
               "BottomAxe.DateTimeFormat = 'dd.mm.'"},
              {Item({"Values = '[Rows.N]'", "Labels = '[Rows.Day]'"})})));
    const ChartSeries &points = Printed("G")->Series()->Items(0)->Points();
    ASSERT_EQ(points.Points.size(), 4);
    // A date becomes the number of days since 30 December 1899. With a record every second day,
    // the X values are first, first + 2, first + 4 and first + 6.
    const double first = QDate(1899, 12, 30).daysTo(QDate(2024, 3, 2));
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(points.Points.at(i).X, first + 2 * i);
        EXPECT_DOUBLE_EQ(points.Points.at(i).Y, 10 * (i + 1));
        // The label has gone into X as a date, so no text is left for the point.
        EXPECT_TRUE(points.Points.at(i).Text.isEmpty());
    }
    const QStringList words = Words(file);
    // In the format dd.mm. the second part is the month. The first and the last day must both
    // appear on the axis.
    EXPECT_TRUE(words.contains("02.03.")) << words.join(u' ').toStdString();
    EXPECT_TRUE(words.contains("08.03.")) << words.join(u' ').toStdString();
}

TEST_F(Graphs, AGroupFooterGraphWithResetAfterPrintShowsItsOwnGroup)
{
    QList<QVariantMap> rows = ValueRows({1, 2, 3, 4, 5});
    // Group A holds r1 and r2, B holds r3, and C holds r4 and r5, so the groups differ in size and
    // a footer showing the wrong one stands out.
    const QStringList groups{"A", "A", "B", "C", "C"};
    for (int i = 0; i < rows.size(); ++i)
        rows[i].insert("Grp", groups.at(i));
    AddRows(QStringLiteral("Rows"), rows);
    // Builds the same page with and without the reset. The base band encloses the group band and
    // the footer, so the footer and its graph print once for each group.
    auto body = [](bool reset) {
        const QString group
            = Block("TqzrBand", "Group1",
                    {"Top = 10", "BandType = btGroup", "Dataset = 'Rows'", "GroupExpr = '[Rows.Grp]'",
                     "MMHeight = 50"});
        const QString footer
            = Block("TqzrBand", "Foot", {"Top = 20", "BandType = btFooter", "MMHeight = 500"},
                    Graph("G",
                          {"MMHeight = 400", "Legend = lgJustLabels",
                           QStringLiteral("ResetAfterPrint = %1").arg(reset ? "True" : "False")},
                          {Item({"Values = '[Rows.N]'", "Labels = '[Rows.Name]'"})}));
        return Block("TqzrBand", "Base", {"Top = 0", "BandType = btGroupBase", "Dataset = 'Rows'"}, group + footer);
    };
    // The footer prints after r2, r3 and r5. With the reset each graph starts empty and every name
    // appears once.
    EXPECT_EQ(Words(Run(body(true))).join(u' '), "r1 r2 r3 r4 r5");
    // Without the reset the points pile up: r1 r2, then r1 r2 r3, then all five.
    EXPECT_EQ(Words(Run(body(false))).join(u' '), "r1 r2 r1 r2 r3 r1 r2 r3 r4 r5");
}

TEST_F(Graphs, ExpressionFailuresStopTheRun)
{
    AddRows(QStringLiteral("Rows"), ValueRows({1, 2}));
    struct Case
    {
        const char *name;
        QStringList items;
        QString message;
    };
    // Each message is only a part of the raised text. In the last row it is the value itself, r1,
    // which cannot be read as a number.
    const QList<Case> cases{
        {"a series without values beside one that gathers",
         {Item({"Values = '[Rows.N]'"}), Item({"Labels = '[Rows.Name]'"})}, "Expression missing."},
        {"a syntax error in the values", {Item({"Values = '[Rows.N] +'"})}, "Unexpected token"},
        {"an unknown name in the labels", {Item({"Values = '[Rows.N]'", "Labels = 'UNKNOWNFUNCTION(1)'"})},
         "Unknown ident"},
        {"values that are no number", {Item({"Values = '[Rows.Name]'"})}, "r1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The page is set outside RaisedBy, so even a syntax error has to come from printing and
        // not from loading the layout.
        report.SetPage(PageLayout(LoopThenFooter(Graph("G", {}, c.items))));
        const QString raised = RaisedBy([&] { report.PrintReport(); });
        EXPECT_TRUE(raised.contains(c.message)) << raised.toStdString();
    }
}

TEST_F(Graphs, ValuesThatReadNoDatasetGatherNothing)
{
    AddRows(QStringLiteral("Rows"), ValueRows({1, 2, 3}));
    // The expression names no field of Rows, so the series belongs to no dataset and the three
    // records of the loop add no point.
    const QString body = LoopThenFooter(Graph("G", {"Legend = lgNoLegend"}, {Item({"Values = '1 + 1'"})}));
    EXPECT_EQ(PaletteBlobs(Rendered(Run(body))), 0);
    // Looks at the points as well, since a page without slices alone would not prove that none
    // were gathered.
    EXPECT_TRUE(Printed("G")->Series()->Items(0)->Points().Points.isEmpty());
}

TEST_F(Graphs, PointsAReportScriptAddsBeforePrintingAreDrawn)
{
    // Colours as numbers: 536870912 is clDefault (automatic), 8421376 teal.
    report.SetCode({"procedure AddPoints;", "var I: Integer;", "begin", "  for I := 1 to 5 do",
                    "    G.Add(0, I, 'p' + IntToStr(I), 536870912);", "  G.AddXY(0, 9, 1, '', 8421376);", "end;",
                    "begin", "end."});
    // The empty item gives the script a series to fill, because Add and AddXY take the index of an
    // existing one, 0 here. OnPrint runs before the graph is drawn, so the points it adds are in
    // the same print. Missing Values raise no error here, unlike beside a series that gathers.
    const QString file = Run(Block("TqzrBand", "Band1", {"Top = 0", "MMHeight = 900"},
                                   Graph("G", {"Legend = lgNoLegend", "OnPrint = 'AddPoints'"}, {Item({})})));
    const QImage page = Rendered(file);
    // Five slices of their own colours and the one in teal.
    EXPECT_EQ(PaletteBlobs(page), 5);
    // 8421376 is 0x808000: blue and green are 128 and red is 0. A colour given with the point is
    // drawn as it is and takes no palette colour.
    EXPECT_EQ(Blobs(page, QColor(0, 128, 128)), 1);
}

TEST_F(Graphs, NothingIsDrawnInTheDirectPdf)
{
    AddRows(QStringLiteral("Rows"), ValueRows({3, 7, 2}));
    // The legend is switched on so that a graph drawn by mistake would show in the words as well
    // as in the colours.
    const QString file = Run(LoopThenFooter(Graph("G", {"Legend = lgJustLabels"},
                                                  {Item({"Values = '[Rows.N]'", "Labels = '[Rows.Name]'"})})),
                             true);
    EXPECT_EQ(PaletteBlobs(Rendered(file)), 0);
    EXPECT_TRUE(Words(file).isEmpty());
}

TEST_F(Graphs, AGraphPrintsOnARunThread)
{
    const QString body = LoopThenFooter(
        Graph("G", {"Legend = lgNoLegend"}, {Item({"Values = '[Rows.N]'", "Labels = '[Rows.Name]'"})}));
    const QString file = dir.filePath(QStringLiteral("thread.pdf"));
    // The report, its dataset and its page are made, used and destroyed within the thread. Only
    // the layout text and the file name come from outside, and they are just read.
    std::thread run([&] {
        TqzrReport threaded;
        threaded.AddDataset(new RowsDataset(&threaded, QStringLiteral("Rows"), ValueRows({3, 7, 2, 9, 5})));
        threaded.SetPage(PageLayout(body));
        threaded.ExportPdf(file);
    });
    // The PDF is complete only after the join, and the thread's references to the local variables
    // need them alive until then.
    run.join();
    EXPECT_EQ(PaletteBlobs(Rendered(file)), 5);
}

TEST(GraphElement, ChangingTheGraphTypeClearsTheSeries)
{
    RegisterReportClasses();
    TqzrGraph graph;
    EXPECT_EQ(graph.GraphType(), TqzrGraph::gtPie);
    // A new series gets its Properties object from the graph type in force when it is added: pie
    // properties here, bar properties further down.
    EXPECT_TRUE(qobject_cast<TqzrPieSerie *>(graph.Series()->Add()->Properties()));
    // Setting the type it already has changes nothing and keeps the series.
    graph.SetGraphType(TqzrGraph::gtPie);
    EXPECT_EQ(graph.Series()->count(), 1);
    // A real change drops the series, whose properties belong to the old kind. Code that builds a
    // graph therefore sets the type before it adds any.
    graph.SetGraphType(TqzrGraph::gtBar);
    EXPECT_EQ(graph.Series()->count(), 0);
    EXPECT_TRUE(qobject_cast<TqzrBarSerie *>(graph.Series()->Add()->Properties()));
    // A series that was given no name answers this default, which the layout text leaves out.
    EXPECT_EQ(graph.Series()->Items(0)->Name(), "TqzrGraphSerie");
    graph.SetTitle(QStringLiteral("  Sales  "));
    EXPECT_EQ(graph.Title(), "Sales");
}

TEST(GraphElement, AddAndAddXYAppendPointsInTheirColours)
{
    TqzrGraph graph;
    graph.SetGraphType(TqzrGraph::gtBar);
    graph.Series()->Add();
    // The first argument is the index of the series. Add takes only a value, and its first point
    // gets X 0; AddXY takes X and Y, 7 and 2 here.
    graph.Add(0, 4, QStringLiteral("four"), clDefault);
    graph.AddXY(0, 7, 2, QString(), clBlue);
    // value(0) gives an empty series instead of failing if there is none, so the size check below
    // also catches a missing series.
    const QList<ChartPoint> points = graph.ApplySettings().Series.value(0).Points;
    ASSERT_EQ(points.size(), 2);
    EXPECT_EQ(points.at(0).X, 0);
    EXPECT_EQ(points.at(0).Y, 4);
    EXPECT_EQ(points.at(0).Text, "four");
    EXPECT_FALSE(points.at(0).Color.isValid()); // the automatic colour
    EXPECT_EQ(points.at(1).X, 7);
    EXPECT_EQ(points.at(1).Color, QColor(Qt::blue));
    // There is one series, so index 3 must raise an error and not be passed over.
    EXPECT_EQ(RaisedBy([&] { graph.Add(3, 1, QString(), clDefault); }), "List index out of bounds (3)");
    graph.ClearPoints();
    EXPECT_TRUE(graph.ApplySettings().Series.value(0).Points.isEmpty());
}

TEST(GraphElement, AxisRangeRulesOfTheDesigner)
{
    struct Step
    {
        const char *property;
        QVariant value;
        double maximum, minimum;
        bool automatic;
    };
    // Each step acts on the axis the steps before left.
    const QList<Step> steps{
        {"Maximum", 100.0, 0, 0, true},     // refused while automatic
        {"Automatic", false, 0, 0, false},  // Maximum >= Minimum: taken
        {"Maximum", 100.0, 100, 0, false},  // taken
        {"Minimum", 150.0, 100, 0, false},  // above the maximum: refused
        {"Minimum", 20.0, 100, 20, false},  // taken
        {"Maximum", 10.0, 100, 20, false},  // below the minimum: refused
        {"Automatic", true, 100, 20, true}, // taken
    };
    TqzrAxe axe;
    for (const Step &step : steps) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(step.property, step.value.toString()).toStdString());
        // The result of setProperty would not show a refusal, since it only tells whether the
        // property exists and the value could be converted. The values are read back instead.
        axe.setProperty(step.property, step.value);
        EXPECT_EQ(axe.Maximum(), step.maximum);
        EXPECT_EQ(axe.Minimum(), step.minimum);
        EXPECT_EQ(axe.Automatic(), step.automatic);
    }
    ChartAxis applied;
    axe.ApplyAxis(applied);
    // The range set by hand is handed on even though the axis has gone back to automatic.
    EXPECT_EQ(applied.Maximum, 100);
    EXPECT_EQ(applied.Minimum, 20);
}

TEST(GraphElement, TheLayoutTextKeepsSeriesKindsAndAxes)
{
    RegisterReportClasses();
    // LeftAxe.Maximum is read as -10 while the minimum is still 0, which the range rules of the
    // previous test would refuse. Loading has to set both values without those rules, or a
    // negative range would be lost.
    const QStringList layout = PageLayout(Block(
        "TqzrBand", "Band1", {"Top = 0", "MMHeight = 900"},
        Graph("G",
              {"GraphType = gtPoint", "Legend = lgProcentsAndLabels", "View3D = True", "Title = 'Points'",
               "ResetAfterPrint = True", "BottomAxe.Caption = 'Days'", "BottomAxe.LabelsAngle = 90",
               "LeftAxe.Automatic = False", "LeftAxe.Maximum = -10.000000000000000000",
               "LeftAxe.Minimum = -50.000000000000000000", "Color = clYellow"},
              {Item({"Name = 'First'", "Values = '[Rows.N]'", "Properties.PointerStyle = psDiamond",
                     "Properties.Size = 6"}),
               Item({"Values = '[Rows.M]'"})})));
    TqzrForm form;
    LoadLayoutText(&form, layout);
    auto *graph = form.findChild<TqzrGraph *>("G");
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->Series()->count(), 2);
    // The kind of Properties depends on the graph type, so GraphType must take effect before the
    // items are read; otherwise PointerStyle and Size would find no matching object.
    auto *points = qobject_cast<TqzrPointsSerie *>(graph->Series()->Items(0)->Properties());
    ASSERT_TRUE(points);
    EXPECT_EQ(points->PointerStyle(), TqzrPointsSerie::psDiamond);
    EXPECT_EQ(points->Size(), 6);
    // The stored range is read as it was written, whatever its order.
    EXPECT_EQ(graph->LeftAxe()->Maximum(), -10);
    EXPECT_EQ(graph->LeftAxe()->Minimum(), -50);
    const QStringList saved = SaveLayoutText(&form);
    TqzrForm again;
    LoadLayoutText(&again, saved);
    // The saved text is compared with a second save and not with the layout above, since saving
    // may write a value in another form. Once saved, the text must no longer change.
    EXPECT_EQ(SaveLayoutText(&again), saved);
    const QString text = saved.join(u'\n');
    for (const char *kept : {"GraphType = gtPoint", "Properties.PointerStyle = psDiamond", "Name = 'First'",
                             "BottomAxe.Caption = 'Days'", "Color = clYellow", "Title = 'Points'"})
        EXPECT_TRUE(text.contains(kept)) << kept;
    // Defaults are not written: the second item's name and size.
    EXPECT_FALSE(text.contains("TqzrGraphSerie"));
    EXPECT_EQ(text.count("Properties.Size"), 1);
}

TEST(GraphElement, TheDesignViewShowsSamplePointsTheSameEveryTime)
{
    RegisterReportClasses();
    TqzrGraph graph;
    graph.SetLegend(TqzrGraph::lgNoLegend);
    // No report runs and Rows does not exist here, so the expression cannot supply the five
    // slices; they are the design view's own sample points.
    graph.Series()->Add()->SetValues(QStringLiteral("[Rows.N]"));
    // Each call starts with a new white image of the graph's size, so two results can differ only
    // through the graph itself.
    auto paint = [&] {
        QImage image(graph.Width(), graph.Height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        TCanvas canvas(&image);
        graph.Paint(canvas);
        return image;
    };
    const QImage first = paint();
    EXPECT_EQ(PaletteBlobs(first), 5);
    // The images must match in every pixel: the samples may neither change at random nor add up in
    // the graph from one painting to the next.
    EXPECT_EQ(paint(), first);
}
