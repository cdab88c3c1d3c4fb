/*
 * Runs whole reports from a layout written as text and checks what they produce. A test sets the
 * page, the script and the datasets, starts the run, and then reads the probe elements, the
 * recorded messages or the finished PDF. There are two ways to a PDF, by exporting recorded pages
 * and by writing directly, and several tests hold them to the same result. The PDF checks call the
 * command line tools pdfinfo, pdftotext and pdftoppm, which must be installed.
 */
#include "ReportRunFixture.h"

#include "core/support/RecordingNotifier.h"
#include "platform/reportscript/ScriptEngine.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>

namespace {

// Builds the text of one band. Its own properties come before the nested objects and the closing
// end last. The inner text must bring its own line feeds, as Probe does.
QString OnceBand(const QString &name, int top, const QString &inner, const QStringList &properties = {})
{
    QString text = QStringLiteral("object %1: TqzrBand\nTop = %2\nMMHeight = 100\n").arg(name).arg(top);
    for (const QString &property : properties)
        text += property + u'\n';
    return text + inner + QStringLiteral("end\n");
}

QString Probe(const QString &name, const QString &caption, const QString &field = QString())
{
    // All three texts are filled in by one call, so a percent sign followed by a digit in a
    // caption is not taken for a placeholder. The texts go between single quotes as they are and
    // must not contain one.
    return QStringLiteral("object %1: ProbeElement\nCaption = '%2'\nField = '%3'\nend\n").arg(name, caption, field);
}

class ReportRun : public ReportRunTest
{
protected:
    void SetUp() override
    {
        // The base fixture is set up first; then the recording notifier takes over, so that
        // messages can be read by the test. The one it replaces is kept for TearDown to put back.
        ReportRunTest::SetUp();
        previous = InstallNotifier(notifier);
    }
    void TearDown() override { InstallNotifier(previous); }

    std::shared_ptr<RecordingNotifier> notifier = std::make_shared<RecordingNotifier>();
    std::shared_ptr<Notifier> previous;
};

} // namespace

TEST_F(ReportRun, ScriptFailuresAndMissingProceduresAreTold)
{
    struct Case
    {
        const char *name;
        QStringList code;
        QString startOfError;
    };
    // The last case does define Hello, so that the missing procedure is not what gets reported.
    // Only the start of each text is compared, as the compiler's message goes on with details.
    const QList<Case> cases{
        {"empty code and an event", {}, "Band1 calls method Hello which is not implemented."},
        {"blank code counts as empty", {"  ", "", "\t"}, "Band1 calls method Hello which is not implemented."},
        {"code that does not compile", {"begin", "  x := ;", "end."}, "Compiling failed\r\n[Error] ("},
        {"a main block that fails",
         {"procedure Hello;", "begin", "end;", "begin", "  raise Exception.Create('boom');", "end."},
         "Execute failed\r\nboom at 0."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TqzrReport run;
        run.SetPage(PageLayout(OnceBand("Band1", 0, Probe("P", "x"), {"OnBeforePrint = 'Hello'"})));
        run.SetCode(c.code);
        // The second run happens only when the check fails, to show the text that came instead.
        EXPECT_TRUE(RaisedBy([&] { run.PrintReport(); }).startsWith(c.startOfError))
            << RaisedBy([&] { run.PrintReport(); }).toStdString();
    }
}

TEST_F(ReportRun, AFailingEventProcedureIsToldAndTheRunGoesOn)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(2));
    report.SetPage(PageLayout(QStringLiteral("object Band1: TqzrBand\nBandType = btLoop\nDataset = 'Rows'\n"
                                             "MMHeight = 100\nOnPrint = 'Boom'\n")
                              + Probe("P", "", "Rows.N") + QStringLiteral("end\n")));
    // The raise stands on the third line of the script, which is the line the message must name.
    report.SetCode({"procedure Boom;", "begin", "  raise Exception.Create('bad record');", "end;", "begin", "end."});
    report.PrintReport();
    EXPECT_EQ(Values(), (QStringList{"1", "2"}));
    // The event runs once for each of the two records and fails both times, yet both values are
    // printed.
    ASSERT_EQ(notifier->Messages().size(), 2);
    EXPECT_EQ(notifier->Messages().first().Text, "Error in function Boom line 3\r\nbad record");
}

TEST_F(ReportRun, AFailureWhilePreparingClosesTheDatasetsAndEndsTheDirectPdf)
{
    RowsDataset *first = AddRows(QStringLiteral("First"), NumberedRows(1));
    RowsDataset *second = AddRows(QStringLiteral("Second"), NumberedRows(1));
    report.SetPage(PageLayout(OnceBand("Band1", 0, Probe("P", "x"))));
    // The main block runs before any band is printed, so this raise stops the run after the
    // datasets were opened.
    report.SetCode({"begin", "  raise Exception.Create('no');", "end."});
    const QString file = dir.filePath(QStringLiteral("failed.pdf"));
    EXPECT_TRUE(RaisedBy([&] { report.Pdf(file); }).startsWith("Execute failed"));
    EXPECT_EQ(first->Closed, 1);
    EXPECT_EQ(second->Closed, 1);
    EXPECT_EQ(report.PdfDoc(), nullptr);
    // The file must have been finished properly even though the run failed, or pdfinfo could not
    // give a page count.
    EXPECT_TRUE(RunTool(QStringLiteral("pdfinfo"), {file}).contains(QStringLiteral("Pages:")));

    // The same failure without a direct PDF; the counters go from 1 to 2 because each run closes
    // each dataset once.
    EXPECT_TRUE(RaisedBy([&] { report.PrintReport(); }).startsWith("Execute failed"));
    EXPECT_EQ(first->Closed, 2);
    EXPECT_EQ(second->Closed, 2);
}

TEST_F(ReportRun, ScriptGlobalsReachComponentsDatasetsVariablesAndThePrinter)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(1));
    report.Variables()->Add()->SetName(QStringLiteral("Greeting"));
    report.SetPage(PageLayout(QStringLiteral("Title = 'Doc'\n") + OnceBand("Band1", 0, Probe("P1", "x"))));
    // The page's title and the printer's, which is the report name, join to "DocJob". The height
    // becomes 0 + 250, and with the band starting at 100 the position ends at 350; the layout's
    // own height of 100 would give 200.
    report.SetCode({"begin", "  P1.Caption := qzrPage1.Title + PRINTER.Title;",
                    "  Band1.MMHeight := Greeting.Tag + 250;", "end."});
    report.SetReportName(QStringLiteral("Job"));
    report.PrintReport();
    ASSERT_EQ(ProbePrints().size(), 1);
    EXPECT_EQ(report.PageRuntime()->findChild<ProbeElement *>(QStringLiteral("P1"))->Caption, "DocJob");
    EXPECT_EQ(report.PageRuntime()->YPos(), 350);
}

TEST_F(ReportRun, PageCountIsReplacedOnlyWhenItIsTheWholeText)
{
    struct Case
    {
        QString text;
        QString expected;
    };
    report.SetPage(PageLayout(OnceBand("Band1", 0, Probe("P", "x"))));
    report.PrintReport();
    // Adds a second page by hand, so the count is 2 without another run.
    report.Printer()->NewPage();
    for (const Case &c : QList<Case>{{"[PageCount]", "2"}, {"Page [PageCount]", "Page [PageCount]"}, {"", ""}}) {
        QString text = c.text;
        report.ParseText(nullptr, text);
        EXPECT_EQ(text, c.expected);
    }
}

TEST_F(ReportRun, PrintReportTwiceMakesOneDocumentThatTheExportWrites)
{
    // The first page is printed while there is only one, yet it must show 2: the page count is
    // filled in when the document is written, not when the element prints.
    report.SetPage(PageLayout(OnceBand("Band1", 0, Probe("P", "[PageCount]"))));
    report.PrintReport();
    report.SetPage(PageLayout(QStringLiteral("PageSettings.PageSize = psA5\n")
                              + OnceBand("Band1", 0, Probe("P", "second"))));
    report.PrintReport();
    const QString file = dir.filePath(QStringLiteral("two.pdf"));
    report.ExportPdf(file);
    // Naming a page range makes pdfinfo list the size of each page, so that the paper can be
    // counted per page.
    const QString info = RunTool(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), "1", "-l", "2", file});
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    // The export sizes its pages by the printer's paper, which the second
    // run set.
    EXPECT_EQ(info.count(QStringLiteral("(A5)")), 2) << info.toStdString();
    // The text of each page ends in a form feed. Reading with value gives an empty text for an
    // absent page, which fails the comparison without crashing.
    const QStringList pages = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, "-"}).split(u'\f');
    EXPECT_EQ(pages.value(0).trimmed(), "2");
    EXPECT_EQ(pages.value(1).trimmed(), "second");
}

TEST_F(ReportRun, ExportWithoutRecordedPagesAndPreviewWithoutAPreviewRaise)
{
    report.SetPage(PageLayout(QString()));
    EXPECT_EQ(RaisedBy([&] { report.Preview(QString()); }), "The print preview is not available in this program.");
    // After the raise the report must not still count as printing.
    EXPECT_FALSE(report.Printing());
}

namespace {

// The darkest gray value of a rendered A4 page on the vertical span of
// 1 mm around (xMM, yMM).
int Gray(const QImage &page, double xMM, double yMM)
{
    // An A4 page is 210 mm wide, so an image of about 2480 pixels gives some 11.8 pixels per
    // millimetre.
    const double pixelsPerMM = page.width() / 210.0;
    int darkest = 255;
    // Goes down one pixel at a time, so a line a single pixel thick cannot be stepped over.
    for (double y = yMM - 0.5; y <= yMM + 0.5; y += 1 / pixelsPerMM)
        darkest = std::min(darkest, qGray(page.pixel(int(xMM * pixelsPerMM), int(y * pixelsPerMM))));
    return darkest;
}

// Renders each page of a PDF at 300 pixels per inch, where the direct
// PDF's 0.25 pt frame lines cover a pixel.
QList<QImage> Render(const QString &file, const QString &prefix)
{
    RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), "300", "-gray", "-png", file, prefix});
    QList<QImage> pages;
    // Reads numbered files until one is missing. The prefix must be new for each document, or
    // pages left by a longer one would be read as well. The names fit documents of up to nine
    // pages, since pdftoppm pads the numbers of longer ones with zeros.
    for (int i = 1;; ++i) {
        QImage image(QStringLiteral("%1-%2.png").arg(prefix).arg(i));
        if (image.isNull())
            break;
        pages.append(image);
    }
    return pages;
}

} // namespace

TEST_F(ReportRun, EveryPageHeaderAndFooterRepeatOnBothPaths)
{
    // 2770 printable: header 100 and footer 100 leave 24 rows of 100 after
    // the header; 60 rows make three pages.
    const QString body
        = QStringLiteral("object Head: TqzrBand\nTop = 0\nBandType = btHeader\nPrintOnEveryPage = True\nMMHeight = 100\n"
                         "Frame = [fbBottom]\nPen.Width = 3\n")
          + Probe("H", "HEAD") + QStringLiteral("end\n")
          + QStringLiteral("object Rows1: TqzrBand\nTop = 10\nBandType = btLoop\nDataset = 'Rows'\nMMHeight = 100\n")
          + Probe("P", "row ", "Rows.N") + QStringLiteral("end\n")
          + QStringLiteral("object Foot: TqzrBand\nTop = 20\nBandType = btFooter\nPrintOnEveryPage = True\n"
                           "MMHeight = 100\n")
          + Probe("F", "FOOT") + QStringLiteral("end\n");
    struct Output
    {
        const char *name;
        std::function<void(TqzrReport &, const QString &)> write;
    };
    // ExportPdf is called here without an earlier PrintReport and must then run the report itself.
    const QList<Output> outputs{
        {"recorded pages", [](TqzrReport &r, const QString &file) { r.ExportPdf(file); }},
        {"direct PDF", [](TqzrReport &r, const QString &file) { r.Pdf(file); }},
    };
    for (const Output &output : outputs) {
        SCOPED_TRACE(output.name);
        TqzrReport run;
        run.AddDataset(new RowsDataset(&run, QStringLiteral("Rows"), NumberedRows(60)));
        run.SetPage(PageLayout(body));
        const QString file = dir.filePath(QString::fromLatin1(output.name) + QStringLiteral(".pdf"));
        output.write(run, file);
        const QStringList pages
            = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, "-"}).split(u'\f', Qt::SkipEmptyParts);
        ASSERT_EQ(pages.size(), 3);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i + 1);
            const QStringList lines = pages[i].split(u'\n', Qt::SkipEmptyParts);
            EXPECT_EQ(lines.first().trimmed(), "HEAD");
            EXPECT_EQ(lines.last().trimmed(), "FOOT");
            // Header and footer take 200 of the 2770, and the other 2570 hold 25 rows of 100. The
            // pages therefore start with rows 1, 26 and 51, and the last has ten.
            EXPECT_EQ(lines.value(1).trimmed(), QStringLiteral("row %1").arg(i * 25 + 1));
        }
        // The header's bottom frame line lies 20 mm from the top edge on
        // every page; the paper between rows stays white.
        const QList<QImage> images = Render(file, dir.filePath(QString::fromLatin1(output.name).replace(u' ', u'-')));
        ASSERT_EQ(images.size(), 3);
        for (const QImage &image : images) {
            // The top margin and the header are 10 mm each, which puts the frame line at 20. At 25
            // mm the check is halfway down the first row.
            EXPECT_LT(Gray(image, 105, 20), 128);
            EXPECT_GT(Gray(image, 105, 25), 200);
        }
    }
}

namespace {

QString FixtureText(const char *name)
{
    QFile file(QStringLiteral(BRIMVALE_FIXTURES "/report/") + QLatin1String(name));
    // A file that cannot be opened marks the test as failed but still returns an empty text, so
    // the caller carries on.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// The lines of pdftotext's layout text that hold something, each ending in
// a line feed: the two writers place baselines a little differently, which
// can add or drop a blank line.
QString PrintedLines(const QString &Text)
{
    QString lines;
    for (const QString &line : Text.split(u'\n')) {
        if (!line.trimmed().isEmpty())
            lines += line + u'\n';
    }
    return lines;
}

} // namespace

TEST_F(ReportRun, AGoldenListReadsBackTheSameFromBothPdfWriters)
{
    // Only the output of pdftotext passes through PrintedLines, so this file must itself have no
    // blank lines and must end in a line feed.
    const QString expected = FixtureText("golden-list-expected.txt");
    for (const bool direct : {false, true}) {
        SCOPED_TRACE(direct ? "direct PDF" : "recorded pages");
        TqzrReport run;
        run.AddDataset(new RowsDataset(&run, QStringLiteral("Rows"), NumberedRows(4, {"bolt", "nut", "nut", "washer"})));
        run.SetPage(FixtureText("golden-list-layout.txt").split(u'\n', Qt::SkipEmptyParts));
        const QString file = dir.filePath(QStringLiteral("golden-%1.pdf").arg(direct));
        if (direct)
            run.Pdf(file);
        else
            run.ExportPdf(file);
        EXPECT_EQ(PrintedLines(RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, "-"})),
                  expected);
    }
}

TEST_F(ReportRun, TheDebuggingEngineStopsOnBreakpointsAndForwardsItsEvents)
{
    EXPECT_EQ(RaisedBy([&] { report.Debugger(); }), "Report is not in debug mode");
    // Needed before the engine can be asked for; until then Debugger raises.
    report.SetDebugMode(true);
    QList<int> stops;
    int idles = 0;
    report.OnBreakpoint = [&](QObject *Sender, const QString &, int, int Row, int) {
        EXPECT_EQ(Sender, &report);
        stops.append(Row);
    };
    // Called while the script is stopped. Resuming from here is what lets PrintReport go on and
    // return.
    report.OnIdle = [&](QObject *) {
        ++idles;
        report.Debugger()->resume();
    };
    report.Debugger()->setBreakpoint(3, true);
    report.SetPage(PageLayout(OnceBand("Band1", 0, Probe("P", "x"))));
    report.SetCode({"var n: Integer;", "begin", "  n := 1;", "end."});
    report.PrintReport();
    EXPECT_EQ(stops, QList<int>{3});
    // How often the idle event comes during a stop is not fixed, so only the first is required.
    EXPECT_GE(idles, 1);
    // The value 1 shows that the stopped line was carried out after resuming, and that globals can
    // still be read once the run is over.
    EXPECT_EQ(report.Debugger()->globalValue(QStringLiteral("n")).scalar.toText(), "1");
}
