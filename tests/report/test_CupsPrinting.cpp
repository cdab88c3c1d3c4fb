/*
 * Prints through TqzPrinter to a CUPS test server and reads back what arrived: job attributes from
 * the server, and page texts and sizes from the job's PDF by way of pdfinfo and pdftotext. The
 * fixture installs the CUPS printer system for the whole process before a test and removes it
 * afterwards. A printing test records pages between BeginDoc and EndDoc, remembers the jobs
 * already queued, calls PrintDoc and then picks out its own jobs by title. Other tests check
 * printer selection, paper matching, device queries and media names without printing.
 */
#include "core/support/Exception.h"
#include "core/support/PrinterChoice.h"
#include "report/ReportUnits.h"
#include "report/CupsPrintTarget.h"
#include "platform/printing/CupsPrinters.h"
#include "report/CupsPrinterSystem.h"
#include "report/TCanvas.h"
#include "report/TqzPrinter.h"
#include "tests/support/CupsTestServer.h"
#include "tests/support/QtPrinters.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// Returns standard output only. A program that cannot be started gives an empty string, which
// makes the caller's comparison fail.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Reads the number after "Pages:", so "Pages:   6" gives 6. Without such a line the result is -1,
// and pageTexts then returns an empty list.
int pageCount(const QString &pdf)
{
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    for (const QString &line : info.split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

QString pageText(const QString &pdf, int page)
{
    // The same number as first and last page limits the output to one page, and "-" sends it to
    // standard output. simplified() removes the line ends and the form feed around the text.
    return run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page), pdf,
                QStringLiteral("-")})
        .simplified();
}

QStringList pageTexts(const QString &pdf)
{
    QStringList texts;
    for (int page = 1; page <= pageCount(pdf); ++page)
        texts.append(pageText(pdf, page));
    return texts;
}

// Records Count pages, each with the text "Page<number>".
void recordPages(TqzPrinter &printer, int count)
{
    // BeginDoc already opens the first page, so NewPage is called only from the second on; calling
    // it every time would leave a blank page in front.
    printer.BeginDoc();
    for (int page = 1; page <= count; ++page) {
        if (page > 1)
            printer.NewPage();
        printer.Canvas()->TextOut(300, 300, QStringLiteral("Page%1").arg(page));
    }
    // This only finishes the recording; PrintDoc does the printing. Tests can therefore still set
    // copies, duplex or the job size after this call.
    printer.EndDoc();
}

// Gives each test the CUPS printers and a way to find its own jobs on a shared queue. A test calls
// rememberJobs before PrintDoc and newJobs after it.
class CupsPrinting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!CupsTestServer::Use()) {
            // Without a server the tests are skipped on a developer's machine but fail in CI,
            // where a skip could go unnoticed. Both macros return from SetUp, so the printer
            // system is not installed and the test body does not run.
            if (qEnvironmentVariableIsSet("CI"))
                FAIL() << "BRIMVALE_TEST_CUPS_SERVER is not set";
            GTEST_SKIP() << "BRIMVALE_TEST_CUPS_SERVER is not set";
        }
        TqzPrinter::InstallPrinterSystem(CupsPrinterSystem());
    }

    // The printer system belongs to the process, not to a printer object, so it must be emptied
    // for tests such as NoPrinters. GoogleTest calls this after a skipped or failed SetUp too.
    void TearDown() override { TqzPrinter::InstallPrinterSystem({}); }

    // The name of this test's jobs: tests run side by side on one queue.
    static QString title()
    {
        // The test name separates the tests of one process, and the process id separates processes
        // running the same test.
        const ::testing::TestInfo *test = ::testing::UnitTest::GetInstance()->current_test_info();
        return QStringLiteral("%1 %2").arg(QLatin1String(test->name())).arg(QCoreApplication::applicationPid());
    }

    // This test's jobs since it began, oldest first.
    QList<int> newJobs(const QString &printer = QStringLiteral("Office"))
    {
        QList<int> jobs = CupsTestServer::Jobs(printer);
        // A job is dropped if it was there before or carries another title. The first check
        // removes older jobs, the second those that other tests queued meanwhile. removeIf keeps
        // the order, so oldest first rests on the order CupsTestServer::Jobs delivers, and the job
        // splitting test depends on it.
        jobs.removeIf([this](int id) {
            return m_before.contains(id) || CupsTestServer::JobAttribute(id, "job-name") != title();
        });
        return jobs;
    }

    // Must run before PrintDoc; jobs queued by then are left out of newJobs.
    void rememberJobs(const QString &printer = QStringLiteral("Office"))
    {
        m_before = CupsTestServer::Jobs(printer);
    }

private:
    // Job ids seen by the last rememberJobs. While it is empty, newJobs goes by the title alone.
    QList<int> m_before;
};

} // namespace

TEST_F(CupsPrinting, ANewPrinterTakesTheDefaultOrTheProgramsChoice)
{
    {
        TqzPrinter printer;
        EXPECT_EQ(printer.PrinterName(), QStringLiteral("Office"));
        EXPECT_EQ(printer.PixelsPerInchX(), 600);
        EXPECT_TRUE(printer.PrintersInstalled());
    }
    // The callback receives the installed names and answers with an empty string if "Plain" is not
    // among them.
    InstallPrinterChoice([](const QStringList &installed) {
        return installed.contains(QStringLiteral("Plain")) ? QStringLiteral("Plain") : QString();
    });
    TqzPrinter chosen;
    // The choice is global, so it is removed at once to keep it from later tests. The printer made
    // before keeps "Plain", which shows that the choice is taken at construction.
    InstallPrinterChoice(nullptr);
    EXPECT_EQ(chosen.PrinterName(), QStringLiteral("Plain"));
    EXPECT_EQ(chosen.PixelsPerInchX(), 300);
}

// Uses TEST rather than the fixture, so no printer system is installed. Recording still works at
// screen resolution, and only PrintDoc throws.
TEST(NoPrinters, RecordAtScreenResolutionAndCannotPrint)
{
    TqzPrinter printer;
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("No printers installed"));
    EXPECT_FALSE(printer.PrintersInstalled());
    EXPECT_EQ(printer.PixelsPerInchX(), ScreenPixelsPerInch());
    printer.BeginDoc();
    printer.EndDoc();
    try {
        printer.PrintDoc();
        // Reached only if PrintDoc did not throw, so a missing exception counts as a failure.
        ADD_FAILURE() << "printed without a printer";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("No printers installed"));
    }
}

TEST_F(CupsPrinting, SelectsPrintersByExactNameAtTheirResolution)
{
    TqzPrinter printer;
    printer.SetPrinterName(QStringLiteral("Office"));
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("Office"));
    EXPECT_EQ(printer.PixelsPerInchX(), 600);
    EXPECT_EQ(printer.PixelsPerInchY(), 600);
    try {
        printer.SetPrinterName(QStringLiteral("office"));
        ADD_FAILURE() << "a name in other letter case was accepted";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Can't find printer office"));
    }
    // A failed selection leaves the previous printer in place.
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("Office"));
    printer.SetPrinterName(QStringLiteral("Plain"));
    EXPECT_EQ(printer.PixelsPerInchX(), 300);
}

TEST_F(CupsPrinting, MatchesThePageSettingsToThePrintersPapers)
{
    TqzPrinter printer;
    // Width and height are in tenths of a millimetre and matter only for psCustom; the other rows
    // leave them at 0.
    struct Case
    {
        TqzPageSettings::TPaperSize kind;
        int width;
        int height;
        quint16 code;
        const char *name;
    };
    // Code 256 means that none of the printer's papers fits. A3 ends there although it is a
    // standard size, because this printer does not offer it. The custom 105 x 241 mm still counts
    // as Envelope #10, so the match allows a small difference.
    const Case cases[] = {
        {TqzPageSettings::psA4, 0, 0, 9, "A4"},
        {TqzPageSettings::psLetter, 0, 0, 1, "Letter"},
        {TqzPageSettings::psLegal, 0, 0, 5, "Legal"},
        {TqzPageSettings::psA3, 0, 0, 256, "Custom size"},
        {TqzPageSettings::psCustom, 1050, 2410, 20, "Envelope #10"},
        {TqzPageSettings::psCustom, 1000, 1500, 256, "Custom size"},
    };
    for (const Case &c : cases) {
        printer.PageSettings()->SetPageSize(c.kind);
        if (c.kind == TqzPageSettings::psCustom) {
            printer.PageSettings()->SetPageWidth(c.width);
            printer.PageSettings()->SetPageHeight(c.height);
        }
        // The number of papers is the printer's own and does not change with the page settings.
        EXPECT_EQ(printer.GetPaperAttributes(), 5) << c.name;
        EXPECT_EQ(printer.WinPaperSize(), c.code) << c.name;
        EXPECT_EQ(printer.WinPaperName(), QString::fromLatin1(c.name)) << c.name;
    }
    // Still custom 100 x 150 mm.
    EXPECT_EQ(printer.GetPaperName(256), QStringLiteral("100 X 150 mm"));
    // An unknown code gets a descriptive name here, whereas GetPaperMetrics below throws for an
    // unsupported one.
    EXPECT_EQ(printer.GetPaperName(2), QStringLiteral("Unknown paper size (2)"));
    EXPECT_EQ(printer.GetPaperName(20), QStringLiteral("Envelope #10"));
    EXPECT_TRUE(printer.PaperSizeSupported(11));
    EXPECT_FALSE(printer.PaperSizeSupported(8));
    try {
        printer.GetPaperMetrics(8);
        ADD_FAILURE() << "A3 has metrics";
    } catch (const Exception &e) {
        EXPECT_EQ(e.message(), QStringLiteral("GetPaperMetrics: Unsupported paper size (8)"));
    }
    printer.SetPageSettingsFromPaperSize(1);
    EXPECT_EQ(printer.PageSettings()->PageSize(), TqzPageSettings::psLetter);
    printer.SetPageSettingsFromPaperSize(20);
    // The envelope has no page size kind of its own here, so it becomes psCustom with the paper's
    // measures, about 104.8 mm wide.
    EXPECT_EQ(printer.PageSettings()->PageSize(), TqzPageSettings::psCustom);
    EXPECT_NEAR(printer.PageSettings()->PageWidth(), 1048, 3);
    // Still 9, the code of A4, although the page settings now hold the envelope: this call does
    // not follow them.
    EXPECT_EQ(printer.GetWinPaperSize(), 9);
}

TEST_F(CupsPrinting, AnswersTheDeviceQueries)
{
    TqzPrinter printer;
    EXPECT_EQ(printer.PrinterIndex(), 0);
    QStringList names;
    QList<quint16> codes;
    EXPECT_EQ(printer.GetSupportedPaperNames(names, &codes), 5);
    // Names and codes are parallel lists. Without "A4" indexOf would give -1 and the lookup below
    // would be out of range, so the test stops here.
    ASSERT_TRUE(names.contains(QStringLiteral("A4"))) << names.join(u',').toStdString();
    EXPECT_EQ(codes.at(names.indexOf(QStringLiteral("A4"))), 9);
    QStringList bins;
    QList<quint16> binCodes;
    EXPECT_EQ(printer.GetSupportedBins(bins, &binCodes), 2);
    EXPECT_EQ(binCodes, (QList<quint16>{1, 4}));
    QStringList resolutions;
    EXPECT_EQ(printer.GetSupportedResolutions(resolutions), 2);
    EXPECT_EQ(resolutions.last(), QStringLiteral("600x600"));
    EXPECT_TRUE(printer.GetDuplexSupport());
    const TRect offset = printer.GetOffset();
    EXPECT_EQ(offset.Left, 42);
    EXPECT_EQ(offset.Top, 64);
    EXPECT_EQ(offset.Right, 42);
    EXPECT_EQ(offset.Bottom, 64);
    // In tenths of a millimetre: 3556 is 14 inches, the length of Legal, and 1048 is the width of
    // Envelope #10. They are the extremes of the papers offered.
    EXPECT_NEAR(printer.GetMaxExtent().y(), 3556, 3);
    EXPECT_NEAR(printer.GetMinExtent().x(), 1048, 3);

    printer.SetPrinterIndex(1);
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("Plain"));
    EXPECT_FALSE(printer.GetDuplexSupport());
    EXPECT_EQ(printer.GetOffset().Left, 0);
    // Index -1 selects the default printer, whatever was selected before.
    printer.SetPrinterIndex(-1);
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("Office"));
}

TEST_F(CupsPrinting, ACollatedTwoCopyJobHoldsEveryCopyInOrder)
{
    TqzPrinter printer;
    printer.SetPrinterName(QStringLiteral("Office"));
    recordPages(printer, 3);
    printer.SetTitle(title());
    printer.SetCopies(2);
    // Collated copies repeat the whole run, 1 2 3 1 2 3; uncollated ones would give 1 1 2 2 3 3.
    printer.SetCollate(true);
    rememberJobs();
    printer.PrintDoc();

    const QList<int> jobs = newJobs();
    ASSERT_EQ(jobs.size(), 1);
    const QString pdf = CupsTestServer::JobDocument(jobs.first());
    EXPECT_EQ(pageTexts(pdf), (QStringList{QStringLiteral("Page1"), QStringLiteral("Page2"), QStringLiteral("Page3"),
                                           QStringLiteral("Page1"), QStringLiteral("Page2"), QStringLiteral("Page3")}));
    EXPECT_EQ(CupsTestServer::JobAttribute(jobs.first(), "job-name"), title());
    EXPECT_EQ(CupsTestServer::JobAttribute(jobs.first(), "media"), QStringLiteral("iso_a4_210x297mm"));
    EXPECT_EQ(CupsTestServer::JobAttribute(jobs.first(), "sides"), QStringLiteral("one-sided"));
    // The document already holds both copies, so the job must not ask for them again, or the
    // server could multiply the six pages.
    EXPECT_EQ(CupsTestServer::JobAttribute(jobs.first(), "copies"), QString());
    // The whole A4 sheet as the printer describes it, in points.
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf}).contains(QLatin1String("595 x 842 pts (A4)")));
}

TEST_F(CupsPrinting, DuplexIsTheJobsSidesAndLetterItsMedia)
{
    TqzPrinter printer;
    printer.SetPrinterName(QStringLiteral("Office"));
    printer.SetTitle(title());
    printer.PageSettings()->SetPageSize(TqzPageSettings::psLetter);
    recordPages(printer, 2);
    // Duplex is set after the recording and still reaches the job, since it is a property of the
    // job and not of the recorded pages.
    printer.SetDuplex(true);
    rememberJobs();
    printer.PrintDoc();

    const QList<int> jobs = newJobs();
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_EQ(CupsTestServer::JobAttribute(jobs.first(), "sides"), QStringLiteral("two-sided-long-edge"));
    EXPECT_EQ(CupsTestServer::JobAttribute(jobs.first(), "media"), QStringLiteral("na_letter_8.5x11in"));
    EXPECT_EQ(pageTexts(CupsTestServer::JobDocument(jobs.first())),
              (QStringList{QStringLiteral("Page1"), QStringLiteral("Page2")}));
}

TEST_F(CupsPrinting, MaxPagesInPrintJobSplitsTheRunIntoJobs)
{
    TqzPrinter printer;
    printer.SetPrinterName(QStringLiteral("Office"));
    printer.SetTitle(title());
    recordPages(printer, 5);
    // Five pages at two per job give jobs of 2, 2 and 1 pages, with the page order running on from
    // job to job.
    printer.SetMaxPagesInPrintJob(2);
    rememberJobs();
    printer.PrintDoc();

    const QList<int> jobs = newJobs();
    ASSERT_EQ(jobs.size(), 3);
    EXPECT_EQ(pageTexts(CupsTestServer::JobDocument(jobs.at(0))),
              (QStringList{QStringLiteral("Page1"), QStringLiteral("Page2")}));
    EXPECT_EQ(pageTexts(CupsTestServer::JobDocument(jobs.at(1))),
              (QStringList{QStringLiteral("Page3"), QStringLiteral("Page4")}));
    EXPECT_EQ(pageTexts(CupsTestServer::JobDocument(jobs.at(2))), (QStringList{QStringLiteral("Page5")}));
}

TEST_F(CupsPrinting, ALandscapePageTurnsOnAPortraitSheet)
{
    TqzPrinter printer;
    printer.SetPrinterName(QStringLiteral("Office"));
    printer.SetTitle(title());
    printer.PageSettings()->SetOrientation(TqzPageSettings::poLandscape);
    printer.BeginDoc();
    printer.Canvas()->TextOut(300, 300, QStringLiteral("Sideways"));
    printer.EndDoc();
    // Back to portrait before printing, so the test passes only if the recorded page keeps the
    // orientation it was recorded with.
    printer.PageSettings()->SetOrientation(TqzPageSettings::poPortrait);
    rememberJobs();
    printer.PrintDoc();

    const QList<int> jobs = newJobs();
    ASSERT_EQ(jobs.size(), 1);
    const QString pdf = CupsTestServer::JobDocument(jobs.first());
    EXPECT_TRUE(run(QStringLiteral("pdfinfo"), {pdf}).contains(QLatin1String("595 x 842 pts (A4)")));
    // The word's box stands upright: the text runs along the sheet's height.
    const QString boxes = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // Captures the left, top, right and bottom of the word's box, in that order, from the line
    // that ends in the word itself.
    const QRegularExpression word(
        QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">Sideways<"));
    const QRegularExpressionMatch box = word.match(boxes);
    ASSERT_TRUE(box.hasMatch()) << boxes.toStdString();
    const double width = box.captured(3).toDouble() - box.captured(1).toDouble();
    const double height = box.captured(4).toDouble() - box.captured(2).toDouble();
    // Upright text has a box much wider than high, so a height over twice the width can only come
    // from a turned page.
    EXPECT_GT(height, 2 * width);
}

TEST_F(CupsPrinting, AbortCancelsTheJob)
{
    TqzPrinter printer;
    printer.SetPrinterName(QStringLiteral("Office"));
    printer.SetTitle(title());
    recordPages(printer, 3);
    // Aborts from inside PrintDoc, as soon as a page is reported sent. PrintDoc then returns
    // normally instead of throwing.
    printer.OnPageSentToPrinter = [&](QObject *, int) { printer.Abort(); };
    rememberJobs();
    printer.PrintDoc();

    const QList<int> jobs = newJobs();
    ASSERT_EQ(jobs.size(), 1);
    // The job had already been created, so it stays known to the server as canceled instead of
    // vanishing.
    EXPECT_EQ(CupsTestServer::JobAttribute(jobs.first(), "job-state"), QStringLiteral("canceled"));
}

TEST_F(CupsPrinting, ACustomSizeGoesAsACustomMedia)
{
    // Works on the print target directly, without a TqzPrinter, so only the choice of media is
    // tested and no document is recorded.
    const PrinterCapabilities caps = ReadPrinterCapabilities(QStringLiteral("Office"));
    CupsPrintTarget target(QStringLiteral("Office"), caps);
    TqzPageSettings settings;
    settings.SetPageSize(TqzPageSettings::psCustom);
    settings.SetPageWidth(1000);
    settings.SetPageHeight(1505);
    target.ApplyDeviceMode(settings, false);
    // 1000 and 1505 tenths become 100 and 150.5 mm; the half millimetre must survive in the name.
    EXPECT_EQ(target.Media(), QStringLiteral("custom_100x150.5mm_100x150.5mm"));
    // 1 mm off A5 is still A5.
    settings.SetPageWidth(1490);
    settings.SetPageHeight(2100);
    target.ApplyDeviceMode(settings, false);
    // A second ApplyDeviceMode replaces the media of the first. 149 mm against A5's 148 is close
    // enough to take the standard name.
    EXPECT_EQ(target.Media(), QStringLiteral("iso_a5_148x210mm"));
}
