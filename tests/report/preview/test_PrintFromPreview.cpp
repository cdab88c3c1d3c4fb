/*
 * Operates the print dialog and the printer properties form as a user would, by finding controls
 * by object name, and checks what reaches the TqzPrinter behind them. Each test gets the two fake
 * printers, "Alpha" and "Beta", whose differing papers and resolutions show which one is in use.
 * Modal windows block their caller, so the steps to take inside one are registered before it
 * opens.
 */
#include "report/preview/TPrintFromPreview.h"
#include "report/preview/TPrinterPropertiesForm.h"
#include "tests/report/preview/FakePrinters.h"
#include "tests/support/ModalDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

class PrintFromPreviewTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after each test function, also when it fails. An empty
    // system is put back so that the fake printers do not outlive the test.
    void init() { TqzPrinter::InstallPrinterSystem(FakePrinterSystem()); }
    void cleanup() { TqzPrinter::InstallPrinterSystem({}); }

    void takesPrintersCopiesAndCollationFromThePrinter()
    {
        TqzPrinter printer;
        // The printer is set up before the dialog receives it, since SetPrinter is where its
        // values are taken over. "Beta" is the second name, so a dialog that merely showed the
        // first entry would fail.
        printer.SetPrinterName(QStringLiteral("Beta"));
        printer.SetCopies(3);
        printer.SetCollate(true);
        TPrintFromPreview dialog;
        dialog.SetPrinter(&printer);
        auto *printers = FindNamed<QComboBox>(&dialog, QStringLiteral("cbPrinters"));
        QCOMPARE(printers->count(), 2);
        QCOMPARE(printers->currentText(), QStringLiteral("Beta"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Print"));
        QCOMPARE(dialog.Copies(), 3);
        QVERIFY(dialog.Collate());
        QCOMPARE(dialog.GetPrintRange(), TPrintFromPreview::prAllPages);
    }

    void typingPagesChecksPagesAndClearingKeepsIt()
    {
        TPrintFromPreview dialog;
        auto *pages = FindNamed<QLineEdit>(&dialog, QStringLiteral("ePages"));
        auto *rbPages = FindNamed<QRadioButton>(&dialog, QStringLiteral("rbPages"));
        // Typed as key strokes rather than with setText, so the field reports an edit by the user,
        // as it would in real use.
        QTest::keyClicks(pages, QStringLiteral("2-4"));
        QVERIFY(rbPages->isChecked());
        QCOMPARE(dialog.GetPrintRange(), TPrintFromPreview::prPageNums);
        QCOMPARE(dialog.Pages(), QStringLiteral("2-4"));
        pages->selectAll();
        QTest::keyClick(pages, Qt::Key_Delete);
        QCOMPARE(pages->text(), QString());
        // Emptying the field does not switch the range back to all pages; that takes another radio
        // button.
        QVERIFY(rbPages->isChecked());
        FindNamed<QRadioButton>(&dialog, QStringLiteral("rbCurrentPage"))->setChecked(true);
        QCOMPARE(dialog.GetPrintRange(), TPrintFromPreview::prCurrentPage);
    }

    void copiesStayBetweenOneAndNinetyNine()
    {
        TPrintFromPreview dialog;
        auto *copies = FindNamed<QSpinBox>(&dialog, QStringLiteral("eCopies"));
        // Each limit is tried by stepping past it: up from 99 stays at 99 and down from 1 stays at
        // 1.
        copies->setValue(99);
        copies->stepUp();
        QCOMPARE(dialog.Copies(), 99);
        copies->setValue(1);
        copies->stepDown();
        QCOMPARE(dialog.Copies(), 1);
        // A spin box clamps a value set from code, so 1234 becomes 99.
        copies->setValue(1234);
        QCOMPARE(copies->text(), QStringLiteral("99"));
    }

    void cancelKeepsTheChosenPrinter()
    {
        TqzPrinter printer;
        printer.SetPrinterName(QStringLiteral("Alpha"));
        TPrintFromPreview dialog;
        dialog.SetPrinter(&printer);
        auto *printers = FindNamed<QComboBox>(&dialog, QStringLiteral("cbPrinters"));
        WhenModalShows([&](QWidget *) {
            printers->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the
            // user, so the signal is sent by hand.
            emit printers->activated(1);
            FindNamed<QPushButton>(&dialog, QStringLiteral("btnCancel"))->click();
        });
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        // Choosing a printer takes effect at once and Cancel does not undo it: the printer began
        // as "Alpha" and ends as "Beta".
        QCOMPARE(printer.PrinterName(), QStringLiteral("Beta"));
        // "Alpha" has 600, so 300 shows that the other printer's target is the one answering, not
        // just that the name changed.
        QCOMPARE(printer.PixelsPerInchX(), 300);
    }

    void theExportFormAsksOnlyForPages()
    {
        TPrintFromPreview dialog;
        dialog.PrepareExport(TPrintFromPreview::ekJpg);
        // isVisible is false for every child of a hidden window, so the checks mean something only
        // after show.
        dialog.show();
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Export to JPG"));
        QVERIFY(!FindNamed<QWidget>(&dialog, QStringLiteral("gbPrinter"))->isVisible());
        QVERIFY(!FindNamed<QWidget>(&dialog, QStringLiteral("gbCopies"))->isVisible());
        QVERIFY(!FindNamed<QWidget>(&dialog, QStringLiteral("btnPrint"))->isVisible());
        QVERIFY(!FindNamed<QWidget>(&dialog, QStringLiteral("btnExportPdf"))->isVisible());
        QVERIFY(FindNamed<QWidget>(&dialog, QStringLiteral("btnExportJpg"))->isVisible());
        QVERIFY(FindNamed<QWidget>(&dialog, QStringLiteral("cbOpenDocument"))->isVisible());
        QVERIFY(FindNamed<QWidget>(&dialog, QStringLiteral("gbRange"))->isVisible());
    }

    void thePropertiesDialogSetsPaperAndSides()
    {
        TqzPrinter printer;
        printer.SetPrinterName(QStringLiteral("Alpha"));
        // Registered first because Execute does not return until the form closes. Index 0 is A4
        // and index 1 is Letter, in the order of the fake printer's paper list.
        WhenModalShows([](QWidget *form) {
            auto *paper = FindNamed<QComboBox>(form, QStringLiteral("cbPaper"));
            QCOMPARE(paper->currentText(), QStringLiteral("A4"));
            paper->setCurrentIndex(1);
            FindNamed<QCheckBox>(form, QStringLiteral("cbTwoSided"))->setChecked(true);
            FindNamed<QPushButton>(form, QStringLiteral("btnOk"))->click();
        });
        // True tells that the form was accepted; only then are the paper and two-sided choices
        // looked up on the printer.
        QVERIFY(TPrinterPropertiesForm::Execute(printer, nullptr));
        QCOMPARE(printer.PageSettings()->PageSize(), TqzPageSettings::psLetter);
        QVERIFY(printer.Duplex());
    }

    void theCopiesLabelOpensTheChosenPrintersProperties()
    {
        TqzPrinter printer;
        printer.SetPrinterName(QStringLiteral("Alpha"));
        TPrintFromPreview dialog;
        dialog.SetPrinter(&printer);
        dialog.show();
        auto *printers = FindNamed<QComboBox>(&dialog, QStringLiteral("cbPrinters"));
        // No activated signal is sent this time, so the click on the label below has to work with
        // the entry the list currently shows.
        printers->setCurrentIndex(1);
        QString paper;
        WhenModalShows([&](QWidget *form) {
            // The text is copied out while the form is open and compared after it has closed. Only
            // "Beta" offers A5, so it tells whose properties were opened.
            paper = FindNamed<QComboBox>(form, QStringLiteral("cbPaper"))->itemText(0);
            FindNamed<QPushButton>(form, QStringLiteral("btnCancel"))->click();
        });
        QTest::mouseClick(FindNamed<QWidget>(&dialog, QStringLiteral("lblCopies")), Qt::LeftButton);
        QCOMPARE(paper, QStringLiteral("A5"));
        // Cancelling the properties form leaves the newly chosen printer in place.
        QCOMPARE(printer.PrinterName(), QStringLiteral("Beta"));
    }
};

QTEST_MAIN(PrintFromPreviewTest)
#include "test_PrintFromPreview.moc"
