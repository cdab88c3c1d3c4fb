/*
 * Records short documents on a printer and checks how the preview shows, exports and prints them.
 * The usual path is to record pages, give the printer to a TqzPrintPreview, build a
 * TPrintPreviewForm on that and call Open; the form's actions and keys then change the state kept
 * in the preview. Painting is checked by counting pixels in a grabbed image, and PDF output by
 * reading its text back with pdftotext. Replaced file dialogs and print targets keep the tests
 * from waiting for a user or a device.
 */
#include "core/gui/FileDialogs.h"
#include "core/support/Exception.h"
#include "report/TCanvas.h"
#include "report/preview/TPrintPreviewForm.h"
#include "report/preview/TqzPrintPreview.h"
#include "tests/report/preview/FakePrinters.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Records count pages, each with its own text "Sheet1", "Sheet2" and so on, by which a test can
// tell them apart in the output.
void recordPages(TqzPrinter &printer, int count)
{
    printer.BeginDoc();
    for (int page = 1; page <= count; ++page) {
        // BeginDoc already opens the first page, so three pages need only two NewPage calls.
        if (page > 1)
            printer.NewPage();
        printer.Canvas()->TextOut(50, 50, QStringLiteral("Sheet%1").arg(page));
    }
    printer.EndDoc();
}

// Answers every save dialog with one path.
class FixedSaveDialogs : public FileDialogs
{
public:
    explicit FixedSaveDialogs(QString path)
        : m_path(std::move(path))
    {
    }
    QString OpenFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    // The path is handed back without a window, so an export can run to its end unattended.
    QString SaveFileName(QWidget *, const QString &, const QString &, const QString &) override { return m_path; }
    QString ExistingFolder(QWidget *, const QString &, const QString &) override { return {}; }

private:
    QString m_path;
};

// Counts print runs: the target sees a job start for each.
class CountingTarget : public FakePrintTarget
{
public:
    CountingTarget()
        : FakePrintTarget(PrinterCapabilities())
    {
    }
    // Replaces the empty BeginDoc of the base class; the other job calls still do nothing.
    void BeginDoc(const QString &, TqzPageSettings::TPaperOrientation) override { ++jobs; }
    int jobs = 0;
};

} // namespace

class PrintPreviewTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test, failed ones included, and removes what a test may have installed for
    // the whole program.
    void cleanup()
    {
        TqzPrinter::InstallPrinterSystem({});
        InstallFileDialogs(nullptr);
    }

    void aSinglePageDisablesNavigation()
    {
        TqzPrinter printer;
        recordPages(printer, 1);
        TqzPrintPreview preview;
        preview.SetPrinter(&printer);
        TPrintPreviewForm form(&preview);
        form.Open();
        QCOMPARE(form.PageStr(), QStringLiteral("Page 1 of 1"));
        for (const char *name : {"btnFirst", "btnPrior", "btnNext", "btnLast"})
            QVERIFY2(!form.Action(QLatin1String(name))->isEnabled(), name);
        QVERIFY(!form.Action(QStringLiteral("btnEmail"))->isEnabled());
        // No printer installed: nothing to print on.
        QVERIFY(!form.Action(QStringLiteral("btnPrint"))->isEnabled());
        // The brackets hold the printer's title, which was not set here; the next test sets it to
        // "Orders".
        QCOMPARE(form.windowTitle(), QStringLiteral("Preview  ()"));
    }

    void navigationAndAPageBeyondTheEnd()
    {
        TqzPrinter printer;
        printer.SetTitle(QStringLiteral("Orders"));
        recordPages(printer, 3);
        TqzPrintPreview preview;
        preview.SetPrinter(&printer);
        // Page 5 of 3 is accepted at this point and brought down to 3 by the time the form is
        // open.
        preview.SetCurrentPreviewPage(5);
        TPrintPreviewForm form(&preview);
        form.Open();
        QCOMPARE(preview.CurrentPreviewPage(), 3);
        QCOMPARE(form.PageStr(), QStringLiteral("Page 3 of 3"));
        QCOMPARE(form.windowTitle(), QStringLiteral("Preview  (Orders)"));
        QTest::keyClick(&form, Qt::Key_Home);
        QCOMPARE(form.PageStr(), QStringLiteral("Page 1 of 3"));
        QTest::keyClick(&form, Qt::Key_PageDown);
        QCOMPARE(form.PageStr(), QStringLiteral("Page 2 of 3"));
        QVERIFY(form.Action(QStringLiteral("btnPrior"))->isEnabled());
        QVERIFY(form.Action(QStringLiteral("btnNext"))->isEnabled());
        QTest::keyClick(&form, Qt::Key_End);
        QCOMPARE(form.PageStr(), QStringLiteral("Page 3 of 3"));
        QVERIFY(!form.Action(QStringLiteral("btnNext"))->isEnabled());
        // On the last page the key has no effect, so the number stays at 3 instead of running past
        // the end.
        QTest::keyClick(&form, Qt::Key_PageDown);
        QCOMPARE(preview.CurrentPreviewPage(), 3);
    }

    void zoomStepsAndLimits()
    {
        TqzPrinter printer;
        recordPages(printer, 1);
        TqzPrintPreview preview;
        preview.SetPrinter(&printer);
        TPrintPreviewForm form(&preview);
        form.Open();
        form.resize(800, 600);
        // Percent mode is chosen first, so that the steps start from a known 100.
        preview.SetZoom(PreviewZoom::tzZoomPercent);
        preview.SetZoomPercent(100);
        QList<int> steps;
        for (int i = 0; i < 8; ++i) {
            form.ZoomIn();
            steps.append(preview.ZoomPercent());
        }
        // Each step multiplies by 1.25 and drops the fraction: 125 * 1.25 = 156.25 gives 156, and
        // 195 * 1.25 = 243.75 gives 243. The eighth step would give 590, beyond the limit, so 472
        // stays.
        QCOMPARE(steps, (QList<int>{125, 156, 195, 243, 303, 378, 472, 472}));
        // The limits themselves are refused and the old value is kept, while 11 and 499 just
        // inside them are taken.
        for (int refused : {10, 500}) {
            preview.SetZoomPercent(refused);
            QCOMPARE(preview.ZoomPercent(), 472);
        }
        preview.SetZoomPercent(11);
        QCOMPARE(preview.ZoomPercent(), 11);
        preview.SetZoomPercent(499);
        QCOMPARE(preview.ZoomPercent(), 499);
        // A page 300 pixels high or less cannot be made smaller.
        preview.SetZoomPercent(25);
        // Laying out the page updates both the box size and the state of the zoom-out action, so
        // it is called after each change of percentage.
        form.LayoutPage();
        QVERIFY(form.BoxSize().height() <= 300);
        QVERIFY(!form.Action(QStringLiteral("btnZoomOut"))->isEnabled());
        preview.SetZoomPercent(100);
        form.LayoutPage();
        QVERIFY(form.Action(QStringLiteral("btnZoomOut"))->isEnabled());
    }

    void gridAndMarginsToggleWithTheirHints()
    {
        TqzPrinter printer;
        recordPages(printer, 1);
        // 200 tenths of a millimetre, a 20 mm left margin, which keeps that line away from the
        // paper's edge.
        printer.PageSettings()->Margins()->SetLeft(200);
        TqzPrintPreview preview;
        preview.SetPrinter(&printer);
        // A maximised window would not keep the size given below.
        preview.SetMaximized(false);
        TPrintPreviewForm form(&preview);
        form.Open();
        form.resize(700, 900);
        form.show();
        // Waits until the window is on screen, so that the box has its final size before it is
        // grabbed.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QWidget *box = form.findChild<QWidget *>(QStringLiteral("PaintBox"));
        // Counts grid-coloured pixels along one row, a third of the way down. Five pixels at
        // either end are left out, so the edge of the box cannot be taken for grid.
        const auto greyPixels = [&] {
            const QImage image = box->grab().toImage();
            int grey = 0;
            for (int x = 5; x < image.width() - 5; ++x)
                grey += image.pixelColor(x, image.height() / 3) == QColor(128, 128, 128);
            return grey;
        };
        // Counts margin-coloured pixels along the middle row, where each upright margin line one
        // pixel wide adds one.
        const auto greenColumns = [&] {
            const QImage image = box->grab().toImage();
            int green = 0;
            for (int x = 0; x < image.width(); ++x)
                green += image.pixelColor(x, image.height() / 2) == QColor(0, 128, 0);
            return green;
        };
        QAction *grid = form.Action(QStringLiteral("btnGrid"));
        QCOMPARE(grid->toolTip(), QStringLiteral("Show grid"));
        // Counting zero first proves that the colour comes from the grid and not from the page.
        QCOMPARE(greyPixels(), 0);
        grid->trigger();
        QCOMPARE(grid->toolTip(), QStringLiteral("Hide grid"));
        QVERIFY(grid->isChecked());
        QVERIFY(greyPixels() > 0);
        grid->trigger();
        QCOMPARE(greyPixels(), 0);

        QAction *margins = form.Action(QStringLiteral("btnMargins"));
        QCOMPARE(greenColumns(), 0);
        margins->trigger();
        QCOMPARE(margins->toolTip(), QStringLiteral("Hide margins"));
        // One for the left margin line and one for the right.
        QCOMPARE(greenColumns(), 2);
        margins->trigger();
        QCOMPARE(greenColumns(), 0);

        QAction *ruler = form.Action(QStringLiteral("btnRuler"));
        // The ruler starts out shown, unlike grid and margins, so its first hint offers to hide
        // it.
        QCOMPARE(ruler->toolTip(), QStringLiteral("Hide ruler"));
        ruler->trigger();
        QCOMPARE(ruler->toolTip(), QStringLiteral("Show ruler"));
        QVERIFY(!form.findChild<QWidget *>(QStringLiteral("HRuler"))->isVisible());
    }

    void ctrlEExportsTheChosenRangeToPdf()
    {
        QTemporaryDir folder;
        const QString file = folder.filePath(QStringLiteral("range.pdf"));
        // Installed before the export starts, because the export asks for its file name through
        // these dialogs.
        InstallFileDialogs(std::make_unique<FixedSaveDialogs>(file));
        TqzPrinter printer;
        recordPages(printer, 5);
        TqzPrintPreview preview;
        preview.SetPrinter(&printer);
        QString notified;
        preview.OnPrint = [&](QObject *, TqzPrintPreview::TPrintType type, const QString &name) {
            if (type == TqzPrintPreview::ptPdf)
                notified = name;
        };
        TPrintPreviewForm form(&preview);
        form.Open();
        // Has to be registered before Ctrl+E is sent: the key opens a modal dialog, and keyClick
        // returns only after that has closed.
        WhenModalShows([](QWidget *dialog) {
            QTest::keyClicks(FindNamed<QLineEdit>(dialog, QStringLiteral("ePages")), QStringLiteral("2-3"));
            FindNamed<QPushButton>(dialog, QStringLiteral("btnExportPdf"))->click();
        });
        QTest::keyClick(&form, Qt::Key_E, Qt::ControlModifier);
        // The handler received the path of the written file, which also shows that the export got
        // as far as notifying.
        QCOMPARE(notified, file);
        QProcess text;
        text.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        QVERIFY(text.waitForFinished(30000));
        const QString pages = QString::fromUtf8(text.readAllStandardOutput());
        // pdftotext ends each page with a form feed, so the count of them is the count of pages: 2
        // for the range 2-3.
        QCOMPARE(pages.count(u'\f'), 2);
        QVERIFY(pages.contains(QLatin1String("Sheet2")));
        QVERIFY(pages.contains(QLatin1String("Sheet3")));
        QVERIFY(!pages.contains(QLatin1String("Sheet1")));
    }

    void anOnPrintHandlerThatCancelsPrintsNothing()
    {
        // Declared before the printer, which is given its address, so it is destroyed after it.
        CountingTarget target;
        TqzPrinter printer;
        recordPages(printer, 2);
        printer.SetPrintTarget(&target);
        TqzPrintPreview preview;
        preview.SetPrinter(&printer);
        // Starts with a text the handler would not pass, so the comparison below also proves that
        // the handler was called.
        QString pagesToPrint = QStringLiteral("none");
        preview.OnPrint = [&](QObject *sender, TqzPrintPreview::TPrintType, const QString &pages) {
            pagesToPrint = pages;
            // The cancel is requested from inside the handler, before the job would begin on the
            // target.
            static_cast<TqzPrintPreview *>(sender)->CancelPrint();
        };
        preview.PrintConfirmed();
        QCOMPARE(pagesToPrint, QString());
        QCOMPARE(target.jobs, 0);
        // The same call without a handler starts one job, so the zero above came from the cancel,
        // and that cancel does not carry over to the next run.
        preview.OnPrint = nullptr;
        preview.PrintConfirmed();
        QCOMPARE(target.jobs, 1);
    }

    void withoutAPrinterItRaises()
    {
        TqzPrintPreview preview;
        // All three ways out of a preview must refuse with the same message when SetPrinter was
        // never called.
        for (const auto &call : std::initializer_list<std::function<void()>>{
                 [&] { preview.PreviewModal(); }, [&] { preview.Print(); }, [&] { preview.Pdf(QStringLiteral("x.pdf")); }}) {
            try {
                call();
                // Reached only if the call returns normally; it then fails the test at once.
                QFAIL("no error");
            } catch (const Exception &e) {
                QCOMPARE(e.message(), QStringLiteral("Printer not assigned"));
            }
        }
    }
};

QTEST_MAIN(PrintPreviewTest)
#include "test_PrintPreview.moc"
