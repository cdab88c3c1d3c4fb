/*
 * Exercises TqzPrinter through its whole cycle: pages are recorded between BeginDoc and EndDoc,
 * then replayed by PreparePage, PrintPage or PrintDoc. Replaying a page passes its texts to the
 * OnParseText hook, which the tests use to recognise pages without comparing pictures. A fake
 * print target logs the calls of a print run as words, so whole job sequences can be compared as
 * one string. Other tests look at pixels, at the swap file that holds pages beyond the memory
 * limit, and at the exact error messages.
 */
#include "core/support/Exception.h"
#include "report/PrintTarget.h"
#include "report/ReportUnits.h"
#include "report/TCanvas.h"
#include "report/TEMFParser.h"
#include "report/TqzPrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Records Count pages, each with the text "P<number>".
void recordPages(TqzPrinter &printer, int count)
{
    printer.BeginDoc();
    // Page 1 is opened by BeginDoc, so NewPage is called one time less than there are pages.
    for (int page = 1; page <= count; ++page) {
        if (page > 1)
            printer.NewPage();
        printer.Canvas()->TextOut(10, 10, QStringLiteral("P%1").arg(page));
    }
    printer.EndDoc();
}

// The texts page Page prepares with.
QStringList preparedTexts(TqzPrinter &printer, int page)
{
    // The hook refers to this local list, so it has to be removed before the function returns. A
    // hook that the caller had installed is lost, and the prepared page becomes the printer's
    // current page.
    QStringList texts;
    printer.OnParseText = [&](QObject *, QString &text) { texts.append(text); };
    printer.PreparePage(nullptr, page);
    printer.OnParseText = nullptr;
    return texts;
}

// The message of the exception Action raises; empty when none.
QString messageOf(const std::function<void()> &action)
{
    // Only Exception and its descendants are caught. Anything else passes through and fails the
    // test, so an empty result means that the action ended normally, or raised with an empty
    // message.
    try {
        action();
    } catch (const Exception &e) {
        return e.message();
    }
    return QString();
}

// Swap files are recognised by the start of their name, qzP.
QStringList swapFilesIn(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral("qzP*")}, QDir::Files);
}

// A print target that writes down what a print run does: "job" when a job
// starts, the page that was drawn, "side" for each new sheet side, "end"
// and "abort". The drawn page is known by the text its replay passes.
class FakeTarget : public PrintTarget
{
public:
    int PixelsPerInchX() const override { return pixelsPerInch; }
    int PixelsPerInchY() const override { return pixelsPerInch; }
    // The two values differ so that a mix-up of the axes shows: with the offset applied, a drawing
    // at (10, 10) lands at (5, 3).
    QPoint PhysicalOffset() const override { return QPoint(5, 7); }
    void ApplyDeviceMode(const TqzPageSettings &, bool Duplex) override { duplex = Duplex; }
    void BeginDoc(const QString &Title, TqzPageSettings::TPaperOrientation) override
    {
        title = Title;
        log.append(QStringLiteral("job"));
    }
    void NewPage() override { log.append(QStringLiteral("side")); }
    void EndDoc() override { log.append(QStringLiteral("end")); }
    void Abort() override { log.append(QStringLiteral("abort")); }
    TCanvas *Canvas() override { return &canvas; }

    int pixelsPerInch = 96;
    QStringList log;
    QString title;
    bool duplex = false;
    // Must be declared before the canvas, which is constructed on this image. Members are
    // destroyed in reverse order, so the image also outlives the canvas.
    QImage image{QImage(50, 50, QImage::Format_RGB32)};
    TCanvas canvas{&image};
};

class PrintDocTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        recordPages(printer, 5);
        printer.SetPrintTarget(&target);
        // Drops the P, so replaying "P3" logs "3". The hook is installed for the whole test and
        // therefore also logs pages that a test prepares itself, outside a print run.
        printer.OnParseText = [this](QObject *, QString &text) { target.log.append(text.mid(1)); };
    }

    QString run()
    {
        printer.PrintDoc();
        return target.log.join(QLatin1Char(' '));
    }

    TqzPrinter printer;
    FakeTarget target;
};

} // namespace

TEST(PagePrinter, ConstructionLogsItsSteps)
{
    TqzPrinter printer;
    EXPECT_EQ(printer.Log(), QStringLiteral("Create\r\nCreate pages\r\nCreate printer\r\nPrinters installed\r\n"
                                            "Set printer\r\nFinished\r\n"));
    EXPECT_EQ(printer.Copies(), 1u);
    EXPECT_EQ(printer.Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(printer.Font()->Size(), 10);
    EXPECT_EQ(printer.CurrentPage(), 0);
    EXPECT_EQ(printer.PixelsPerInchX(), ScreenPixelsPerInch());
    // Lengths are in tenths of a millimetre, at 96 pixels per inch here: 2100 * 96 / 254 is 793.7,
    // rounded to 794. The way back gives 794 * 254 / 96 = 2100.8, rounded to 2101, so a round trip
    // may be off by one.
    EXPECT_EQ(printer.MMToPixH(2100), 794);
    EXPECT_EQ(printer.PixToMMV(96), 254);
    EXPECT_EQ(printer.PixToMMV(794), 2101);
}

TEST(PagePrinter, ErrorTexts)
{
    TqzPrinter printer;
    EXPECT_EQ(messageOf([&] { printer.Canvas(); }), QStringLiteral("Canvas not accessible if printing not in progress."));
    EXPECT_EQ(messageOf([&] { printer.Print(); }), QStringLiteral("OnPrint method not assigned."));
    printer.BeginDoc();
    printer.NewPage();
    printer.NewPage();
    EXPECT_EQ(messageOf([&] { printer.Reset(); }), QStringLiteral("Can't reset printer while printing in progress."));
    EXPECT_EQ(messageOf([&] { printer.BeginDoc(); }), QStringLiteral("Can't reset printer while printing in progress."));
    // The refused Reset and BeginDoc calls have left the running document and its three pages
    // alone.
    EXPECT_EQ(printer.NumberOfPages(), 3);
    // The index is checked against the number of pages, here 0 to 2, and not against the number of
    // open canvases.
    EXPECT_EQ(messageOf([&] { printer.SetCanvasIndex(-1); }), QStringLiteral("Canvas index out of bounds (-1)"));
    EXPECT_EQ(messageOf([&] { printer.SetCanvasIndex(3); }), QStringLiteral("Canvas index out of bounds (3)"));
    // Index 2 is below the page count but beyond the one open canvas.
    printer.SetCanvasIndex(2);
    EXPECT_EQ(messageOf([&] { printer.Canvas(); }), QStringLiteral("List index out of bounds (2)"));
    printer.SetCanvasIndex(0);
    printer.EndDoc();
    // Page numbers start at 1, so 0 and 4 are the nearest values outside a document of three
    // pages.
    for (int page : {0, 4})
        EXPECT_EQ(messageOf([&] { printer.PreparePage(nullptr, page); }),
                  QStringLiteral("TqzPrinter.PreparePage (Page index out of bounds)."));
    EXPECT_EQ(messageOf([&] { printer.PreparePage(nullptr, 3); }), QString());
    EXPECT_EQ(printer.CurrentPage(), 3);
}

TEST(PagePrinter, SidePagesStayOpenBesideEachOther)
{
    TqzPrinter printer;
    printer.BeginDoc();
    // Returns the canvas index of the added page. The selected canvas does not change, so drawing
    // continues on index 0 until SetCanvasIndex is called.
    EXPECT_EQ(printer.AddSidePage(), 1);
    EXPECT_EQ(printer.AddSidePage(), 2);
    EXPECT_EQ(printer.NumOpenPages(), 3);
    EXPECT_EQ(printer.CanvasIndex(), 0);
    printer.SetCanvasIndex(2);
    printer.Canvas()->TextOut(0, 0, QStringLiteral("side"));
    // Closes all three open pages together and leaves just the new one open. The page drawn at
    // canvas index 2 is page 3 of the document.
    printer.NewPage();
    EXPECT_EQ(printer.NumOpenPages(), 1);
    printer.EndDoc();
    EXPECT_EQ(preparedTexts(printer, 3), QStringList{QStringLiteral("side")});
}

TEST(PagePrinter, CopiesIgnoresZeroAndWritesWhileRecording)
{
    TqzPrinter printer;
    printer.SetCopies(0);
    EXPECT_EQ(printer.Copies(), 1u);
    printer.SetCopies(3);
    printer.BeginDoc();
    // A value set while recording is dropped, not postponed: the count is still 3 after EndDoc.
    printer.SetCopies(5);
    printer.EndDoc();
    EXPECT_EQ(printer.Copies(), 3u);
}

TEST(PagePrinter, SwapPagesKeepsTheNewestPagesInMemory)
{
    QTemporaryDir folder;
    TqzPrinter printer;
    // The limit and the folder are set before BeginDoc, since a limit set later has no effect on
    // the running document.
    printer.SetSwapPages(2);
    printer.SetSwapPath(folder.path());
    recordPages(printer, 10);

    const QString swapName = printer.Pages()->SwapName();
    EXPECT_EQ(QFileInfo(swapName).absolutePath(), QFileInfo(folder.path()).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(swapName).fileName().startsWith(QStringLiteral("qzP")));
    // The file holds the contents of the document, so neither the group nor other users may read
    // it.
    EXPECT_EQ(QFileInfo(swapName).permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    qint64 expectedPosition = 0;
    for (int index = 0; index < 10; ++index) {
        SCOPED_TRACE(index + 1);
        const TqzPage *page = printer.Pages()->GetItem(index);
        // With a limit of 2, the last two of ten pages stay in memory and indexes 0 to 7 are
        // written out.
        const bool swapped = index < 8;
        EXPECT_EQ(page->IsSwaped(), swapped);
        EXPECT_EQ(page->InMemory(), !swapped);
        if (swapped) {
            // The pages lie back to back in the file, in page order: each starts where the sizes
            // of those before it add up to.
            EXPECT_EQ(page->SwapPosition(), expectedPosition);
            expectedPosition += page->SwapSize();
        }
    }
    EXPECT_EQ(QFileInfo(swapName).size(), expectedPosition);

    // Page 1 is read back to be prepared. That would make three pages in memory, so the older of
    // the two held there, page 9 at index 8, is pushed out while page 10 stays.
    EXPECT_EQ(preparedTexts(printer, 1), QStringList{QStringLiteral("P1")});
    EXPECT_TRUE(printer.Pages()->GetItem(0)->InMemory());
    EXPECT_FALSE(printer.Pages()->GetItem(8)->InMemory());
    EXPECT_TRUE(printer.Pages()->GetItem(9)->InMemory());
    for (int page = 1; page <= 10; ++page)
        EXPECT_EQ(preparedTexts(printer, page), QStringList{QStringLiteral("P%1").arg(page)});
    // Pages 9 and 10 were pushed out for the first time and written; every
    // other page was written once: swapping out again only frees memory.
    EXPECT_EQ(QFileInfo(swapName).size(),
              expectedPosition + printer.Pages()->GetItem(8)->SwapSize() + printer.Pages()->GetItem(9)->SwapSize());

    // Deletes the old swap file and at once opens one for the next document, which is why one file
    // is left in the folder.
    printer.Reset();
    EXPECT_FALSE(QFileInfo::exists(swapName));
    EXPECT_EQ(swapFilesIn(folder.path()).size(), 1); // the new document's file
}

TEST(PagePrinter, SwapFileGoesWithThePrinter)
{
    QTemporaryDir folder;
    {
        // The inner block destroys the printer before the folder is checked again. Its file exists
        // until then, although the document has ended.
        TqzPrinter printer;
        printer.SetSwapPages(1);
        printer.SetSwapPath(folder.path());
        recordPages(printer, 3);
        EXPECT_EQ(swapFilesIn(folder.path()).size(), 1);
    }
    EXPECT_TRUE(swapFilesIn(folder.path()).isEmpty());
}

TEST(PagePrinter, NoSwapFileWithoutSwapPages)
{
    QTemporaryDir folder;
    TqzPrinter printer;
    printer.SetSwapPath(folder.path());
    recordPages(printer, 4);
    EXPECT_TRUE(printer.Pages()->SwapName().isEmpty());
    EXPECT_TRUE(swapFilesIn(folder.path()).isEmpty());
    for (int index = 0; index < 4; ++index)
        EXPECT_TRUE(printer.Pages()->GetItem(index)->InMemory());
}

TEST(PagePrinter, SwapPagesRaisedDuringADocumentKeepsPagesInMemory)
{
    QTemporaryDir folder;
    TqzPrinter printer;
    printer.SetSwapPath(folder.path());
    printer.BeginDoc();
    // The limit is raised after BeginDoc, so this document runs without a swap file. All five
    // pages, the first and the four added ones, stay in memory.
    printer.SetSwapPages(1);
    for (int i = 0; i < 4; ++i)
        printer.NewPage();
    printer.EndDoc();
    EXPECT_TRUE(swapFilesIn(folder.path()).isEmpty());
    for (int index = 0; index < 5; ++index)
        EXPECT_TRUE(printer.Pages()->GetItem(index)->InMemory());
}

TEST(PagePrinter, OpenPagesAreNeverSwappedOut)
{
    QTemporaryDir folder;
    TqzPrinter printer;
    printer.SetSwapPages(1);
    printer.SetSwapPath(folder.path());
    printer.BeginDoc();
    printer.AddSidePage();
    printer.AddSidePage();
    // Three pages are open with a limit of one. None may be written out yet, because
    // SetCanvasIndex can still select any of them for drawing.
    for (int index = 0; index < 3; ++index)
        EXPECT_FALSE(printer.Pages()->GetItem(index)->IsSwaped());
    for (int side = 0; side < 3; ++side) {
        printer.SetCanvasIndex(side);
        printer.Canvas()->TextOut(0, 0, QStringLiteral("S%1").arg(side + 1));
    }
    // Closes the three pages, which makes them eligible for swapping. The texts below show that
    // what was drawn on each of them survives.
    printer.NewPage();
    printer.EndDoc();
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(preparedTexts(printer, page), QStringList{QStringLiteral("S%1").arg(page)});
}

TEST(PagePrinter, PreparingRunsHookHeaderAndFooterInOrder)
{
    TqzPrinter printer;
    recordPages(printer, 2);
    QStringList events;
    printer.OnParseText = [&](QObject *sender, QString &text) {
        events.append(QStringLiteral("text ") + text);
        EXPECT_EQ(sender, &printer);
    };
    printer.OnPrintHeader = [&](QObject *) {
        events.append(QStringLiteral("header"));
        printer.Canvas()->TextOut(0, 0, QStringLiteral("Head"));
    };
    printer.OnPrintFooter = [&](QObject *) { events.append(QStringLiteral("footer")); };
    // The picture does not exist. Preparing the page has to go on without it and raise nothing.
    printer.SetBackground(QStringLiteral("/nonexistent/background.jpg"));
    printer.SetPrintBackground(true);
    const auto prepared = printer.PreparePage(nullptr, 2);
    // The recorded content is replayed first, then the header and footer hooks run. "Head" does
    // not appear as a text event, because OnParseText is called for recorded text and not for what
    // the header hook draws.
    EXPECT_EQ(events, QStringList({QStringLiteral("text P2"), QStringLiteral("header"), QStringLiteral("footer")}));
    EXPECT_FALSE(prepared->IsEmpty());
    // The header hook could use Canvas only while the page was being prepared. Afterwards no page
    // is open and access raises again.
    EXPECT_EQ(printer.NumOpenPages(), 0);
    EXPECT_EQ(messageOf([&] { printer.Canvas(); }), QStringLiteral("Canvas not accessible if printing not in progress."));
}

TEST(PagePrinter, LandscapePageIsRotatedOntoPortraitSheet)
{
    TqzPrinter printer;
    printer.PageSettings()->SetPageSize(TqzPageSettings::psA5);
    printer.PageSettings()->SetOrientation(TqzPageSettings::poLandscape);
    printer.BeginDoc();
    printer.Canvas()->Brush()->SetColor(clBlack);
    printer.Canvas()->FillRect(TRect{100, 20, 110, 30});
    printer.EndDoc();
    // The page keeps the landscape orientation it was recorded with, whatever the printer is set
    // to later.
    printer.PageSettings()->SetOrientation(TqzPageSettings::poPortrait);

    const int w = printer.MMToPixH(2100); // the landscape page's width
    const int h = printer.MMToPixV(1480); // and height
    // Height and width are swapped to get an upright sheet, 559 wide and 794 high at 96 pixels per
    // inch.
    QImage sheet(h, w, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    {
        TCanvas canvas(&sheet);
        printer.PrintPage(nullptr, &canvas, 1, 0, 0, 1, 1, true);
    }
    // (x, y) lands at (H - y, x); the turn goes about the page's centre with
    // halves truncated, so an odd H loses its last pixel.
    const int turnedH = 2 * (h / 2);
    const auto black = [&](int x, int y) { return qGray(sheet.pixel(x, y)) < 64; };
    // With H = 559 the turned height is 558. The rectangle covers x 100 to 109 and y 20 to 29, so
    // its first corner lands at (537, 100) and the opposite one at (528, 109). The light points
    // are its unturned place and two points just outside the turned one.
    EXPECT_TRUE(black(turnedH - 20 - 1, 100));
    EXPECT_TRUE(black(turnedH - 29 - 1, 109));
    EXPECT_FALSE(black(100, 20));
    EXPECT_FALSE(black(turnedH - 20 - 1, 115));
    EXPECT_FALSE(black(turnedH - 30 - 1, 105));
}

TEST_F(PrintDocTest, Sequences)
{
    struct Case
    {
        const char *name;
        QString pages;
        uint copies;
        bool collate;
        bool duplex;
        int maxPagesInJob;
        QString expected;
    };
    // A "side" stands between pages, so the first page of a job has none before it. In collated
    // duplex, three pages need two sheets: the first side after page 3 is its empty back, the
    // second is the front of the next copy, and the last copy gets its empty back too. With a
    // limit of two sides, five pages make jobs of 2, 2 and 1 pages, and each full job ends with
    // one more side.
    const Case cases[] = {
        {"all pages", QString(), 1, false, false, 0, "job 1 side 2 side 3 side 4 side 5 end"},
        {"current page", "C", 1, false, false, 0, "job 4 end"},
        {"descending range prints nothing", "2-1", 1, false, false, 0, "job end"},
        {"collated copies", "1-3", 2, true, false, 0, "job 1 side 2 side 3 side 1 side 2 side 3 end"},
        {"uncollated copies", "1-2", 2, false, false, 0, "job 1 side 1 side 2 side 2 end"},
        {"uncollated duplex", "1-3", 2, false, true, 0, "job 1 side 2 side 1 side 2 side 3 side 3 end"},
        {"uncollated duplex from an even page gives that page a sheet of its own", "2-3", 2, false, true, 0,
         "job 2 side side 2 side side 3 side 3 end"},
        {"collated duplex keeps the back of an odd last page empty", "1-3", 2, true, true, 0,
         "job 1 side 2 side 3 side side 1 side 2 side 3 side end"},
        {"two ranges", "1,3-4", 1, false, false, 0, "job 1 side 3 side 4 end"},
        {"jobs of two sheet sides", QString(), 1, false, false, 2,
         "job 1 side 2 side end job 3 side 4 side end job 5 end"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        target.log.clear();
        printer.PreparePage(nullptr, 4); // the current page
        // Preparing page 4 has just logged "4" through the hook, which would otherwise stand in
        // front of each expected sequence.
        target.log.clear();
        // The printer is shared by all cases, so each case sets every option. A setting left out
        // would carry over from the case before.
        printer.SetPagesToPrint(c.pages);
        printer.SetCopies(c.copies);
        printer.SetCollate(c.collate);
        printer.SetDuplex(c.duplex);
        printer.SetMaxPagesInPrintJob(c.maxPagesInJob);
        EXPECT_EQ(run(), c.expected);
        EXPECT_EQ(target.duplex, c.duplex);
    }
}

TEST_F(PrintDocTest, PagesSentAndAbort)
{
    printer.SetTitle(QStringLiteral("Job title"));
    QList<int> sent;
    printer.OnPageSentToPrinter = [&](QObject *, int page) {
        sent.append(page);
        if (page == 2)
            printer.Abort();
    };
    // Page 3 is already under way when the abort is seen: it draws nothing.
    EXPECT_EQ(run(), QStringLiteral("job 1 side 2 side side abort"));
    // Pages after the abort are not reported as sent, although two more sides were started.
    EXPECT_EQ(sent, QList<int>({1, 2}));
    EXPECT_EQ(target.title, QStringLiteral("Job title"));
}

TEST_F(PrintDocTest, ProcessMessagesRunsAfterEveryPage)
{
    int calls = 0;
    // The handler is static, so it is not tied to this printer. It also refers to local variables
    // and has to be removed before the test ends.
    TqzPrinter::InstallProcessMessages([&] {
        if (++calls == 3)
            printer.Abort();
    });
    const QString log = run();
    TqzPrinter::InstallProcessMessages(nullptr);
    // The handler runs once per page, so its third call comes after page 3. One more side is
    // started before the abort takes effect, and page 4 is not drawn.
    EXPECT_EQ(log, QStringLiteral("job 1 side 2 side 3 side abort"));
}

TEST_F(PrintDocTest, MalformedRangeFailsBeforeTheJob)
{
    printer.SetPagesToPrint(QStringLiteral("1-x"));
    EXPECT_EQ(messageOf([&] { printer.PrintDoc(); }), QStringLiteral("'x' is not a valid integer value"));
    // The range is parsed before the target is started, so a bad one leaves no half-begun job
    // behind.
    EXPECT_TRUE(target.log.isEmpty());
}

TEST(PagePrinter, PrintDocWithoutPrinter)
{
    TqzPrinter printer;
    recordPages(printer, 1);
    // No print target has been set here, and the recorded page rules out an empty document as the
    // cause.
    EXPECT_EQ(messageOf([&] { printer.PrintDoc(); }), QStringLiteral("No printers installed"));
}

TEST(PagePrinter, PrintRecordsThroughOnPrintAndEndsTheDocumentOnFailure)
{
    TqzPrinter printer;
    printer.OnPrint = [&](QObject *) {
        printer.Canvas()->TextOut(0, 0, QStringLiteral("first"));
        printer.NewPage();
        throw Exception(QStringLiteral("drawing failed"));
    };
    // Print passes the exception on to its caller but closes the document first. Both pages begun
    // so far are kept and can still be prepared.
    EXPECT_EQ(messageOf([&] { printer.Print(); }), QStringLiteral("drawing failed"));
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.NumberOfPages(), 2);
    EXPECT_EQ(preparedTexts(printer, 1), QStringList{QStringLiteral("first")});
}

TEST(PagePrinter, NewPageAfterAbortEndsTheDocumentSilently)
{
    TqzPrinter printer;
    int endDocs = 0;
    printer.OnEndDoc = [&](QObject *) { ++endDocs; };
    printer.BeginDoc();
    printer.Abort();
    // NewPage answers the earlier abort with EAbort, which callers can tell from a real error by
    // its type. By then the document is closed and OnEndDoc has run once.
    EXPECT_THROW(printer.NewPage(), EAbort);
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(endDocs, 1);
    EXPECT_TRUE(printer.Aborted());
    // The aborted state outlives the document it stopped and is cleared by the next BeginDoc.
    printer.BeginDoc();
    EXPECT_FALSE(printer.Aborted());
    printer.EndDoc();
}

TEST(PagePrinter, FontPenAndBrushReachTheOpenCanvases)
{
    TqzPrinter printer;
    printer.SetFontEscapement(900);
    printer.BeginDoc();
    EXPECT_EQ(printer.Canvas()->Font()->Orientation(), 900);
    EXPECT_EQ(printer.Canvas()->Font()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(printer.Canvas()->Font()->Size(), 10);
    printer.AddSidePage();
    // Changes to the printer's own font, pen and brush during a document go to every open canvas,
    // not just to the selected one. The orientation set before BeginDoc must survive the change of
    // size.
    printer.Font()->SetSize(14);
    printer.Pen()->SetWidth(4);
    printer.Brush()->SetColor(clRed);
    for (int side = 0; side < 2; ++side) {
        printer.SetCanvasIndex(side);
        EXPECT_EQ(printer.Canvas()->Font()->Size(), 14);
        EXPECT_EQ(printer.Canvas()->Font()->Orientation(), 900);
        EXPECT_EQ(printer.Canvas()->Pen()->Width(), 4);
        EXPECT_EQ(printer.Canvas()->Brush()->Color(), clRed);
    }
    printer.SetFontWidth(50);
    EXPECT_GT(printer.Canvas()->Font()->Width(), 0);
    printer.EndDoc();
    // Outside a document the changes stay in the printer's own objects.
    printer.Pen()->SetWidth(2);
    EXPECT_EQ(printer.Pen()->Width(), 2);
}

TEST(PagePrinter, BackgroundPictureWhenPrintBackgroundIsSet)
{
    QTemporaryDir folder;
    const QString picture = folder.filePath(QStringLiteral("background.jpg"));
    QImage black(20, 20, QImage::Format_RGB32);
    black.fill(Qt::black);
    ASSERT_TRUE(black.save(picture, "JPG"));
    TqzPrinter printer;
    printer.PageSettings()->SetPageSize(TqzPageSettings::psCustom);
    // 254 tenths of a millimetre are one inch, so at 96 pixels per inch the page exactly covers
    // the sheet of 96 x 96 pixels used below.
    printer.PageSettings()->SetPageWidth(254);
    printer.PageSettings()->SetPageHeight(254);
    printer.SetBackground(picture);
    // A clear brush, so that the paint of the recorded page leaves the
    // background visible.
    printer.Brush()->SetStyle(Graphics::bsClear);
    recordPages(printer, 1);
    const auto darkPixels = [&](bool printBackground) {
        printer.SetPrintBackground(printBackground);
        QImage sheet(96, 96, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        {
            // The canvas is destroyed at the end of this block, so drawing on the sheet is over
            // before its pixels are read.
            TCanvas canvas(&sheet);
            printer.PrintPage(nullptr, &canvas, 1, 0, 0, 1, 1, false);
        }
        int dark = 0;
        for (int y = 0; y < sheet.height(); ++y)
            for (int x = 0; x < sheet.width(); ++x)
                dark += qGray(sheet.pixel(x, y)) < 64 ? 1 : 0;
        return dark;
    };
    // The sheet has 96 * 96 = 9216 pixels. Without the picture only the small text is dark, with
    // it nearly all are. The same recorded page serves both calls, so the switch is read when
    // printing, not when recording.
    EXPECT_LT(darkPixels(false), 1000);
    EXPECT_GT(darkPixels(true), 9000);
    // The page itself remembers the path of the picture that was set when it was recorded.
    EXPECT_EQ(printer.Pages()->GetItem(0)->FBackground, picture);
}

TEST(PagePrinter, PrintDocShiftsByThePhysicalOffsetAndScalesToTheDevice)
{
    struct Case
    {
        bool zeroOffsets;
        int devicePixelsPerInch;
        QPoint firstBlack;
    };
    // The rectangle starts at (10, 10). Less the physical offset of (5, 7) it lands at (5, 3);
    // with zero offsets it stays at (10, 10), and a device of 192 pixels per inch doubles that to
    // (20, 20).
    for (const Case &c : {Case{false, 96, QPoint(5, 3)}, Case{true, 96, QPoint(10, 10)}, Case{true, 192, QPoint(20, 20)}}) {
        SCOPED_TRACE(c.devicePixelsPerInch);
        TqzPrinter printer;
        printer.BeginDoc();
        printer.Canvas()->Brush()->SetColor(clBlack);
        printer.Canvas()->FillRect(TRect{10, 10, 20, 20});
        printer.EndDoc();
        FakeTarget target;
        target.pixelsPerInch = c.devicePixelsPerInch;
        target.image.fill(Qt::white);
        // The target is chosen after recording: pages keep their resolution.
        const int recordedPixelsPerInch = printer.PixelsPerInchX();
        printer.SetPrintTarget(&target);
        printer.SetZeroOffsets(c.zeroOffsets);
        printer.PrintDoc();
        EXPECT_EQ(recordedPixelsPerInch, 96);
        const auto black = [&](QPoint p) { return qGray(target.image.pixel(p)) < 64; };
        EXPECT_TRUE(black(c.firstBlack));
        // The diagonal neighbour must be light, which shows that the black area starts at this
        // point and not earlier.
        EXPECT_FALSE(black(c.firstBlack - QPoint(1, 1)));
    }
}

TEST(PagePrinter, SpecialPageObjectsDrawWhenThePageIsPrepared)
{
    struct Marker : TSpecialPageObject
    {
        explicit Marker(TqzPrinter *printer) : printer(printer) {}
        void Print(QObject *Sender) override
        {
            sender = Sender;
            // Draws through the printer's canvas, which is accessible here because the object is
            // printed while its page is being prepared.
            printer->Canvas()->TextOut(0, 0, QStringLiteral("marker"));
        }
        TqzPrinter *printer;
        QObject *sender = nullptr;
    };
    TqzPrinter printer;
    recordPages(printer, 1);
    auto marker = std::make_unique<Marker>(&printer);
    // The page takes ownership in the move below, so a plain pointer is kept for looking at the
    // object. It stays valid as long as the printer keeps the page.
    Marker *added = marker.get();
    printer.Pages()->GetItem(0)->AddSpecialPageObject(std::move(marker));
    const auto prepared = printer.PreparePage(nullptr, 1);
    EXPECT_EQ(added->sender, &printer);
    // The prepared page holds the recorded text and the marker's.
    QImage image(50, 50, QImage::Format_RGB32);
    TCanvas canvas(&image);
    QStringList texts;
    // Replays the prepared page onto a scratch canvas just to collect its texts. The marker comes
    // after "P1", so special objects are drawn on top of the recorded content.
    TEMFParser parser(&canvas);
    parser.FOnParseText = [&](QString &text) { texts.append(text); };
    parser.LoadMetaFile(*prepared);
    parser.Execute();
    EXPECT_EQ(texts, QStringList({QStringLiteral("P1"), QStringLiteral("marker")}));
}
