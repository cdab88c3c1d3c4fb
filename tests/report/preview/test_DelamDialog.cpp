/*
 * Drives the progress window through its public calls and checks what its controls then show.
 * Arrange decides which parts are visible and where they sit, SetMax and SetProgress feed the
 * bars, and the cancel button or Escape raises a flag that the caller polls. Repaint timing is
 * tested against a replaced tick source instead of the real clock. The last test goes through the
 * installed factory, which must behave differently away from the user interface thread.
 */
#include "core/gui/TqzProgressBar.h"
#include "core/support/Exception.h"
#include "core/support/TickCount.h"
#include "report/ProgressWindow.h"
#include "report/preview/ReportPreview.h"
#include "report/preview/TDelamDialog.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <thread>

namespace {

// At namespace scope because the tick source reading it is a lambda without captures.
quint32 testNow = 0;

// A window that counts its repaints.
class CountingDelamDialog : public TDelamDialog
{
public:
    int Repaints = 0;

protected:
    // Counts first and then forwards, so the window still repaints as usual.
    void Refresh() override
    {
        ++Repaints;
        TDelamDialog::Refresh();
    }
};

// Answers the message of the Exception that call throws, or "no error" when it returns normally.
// Other exception types pass through and fail the test.
QString RaisedBy(const std::function<void()> &call)
{
    try {
        call();
    } catch (const Exception &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

} // namespace

class DelamDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void captionsAndControls()
    {
        TDelamDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Delam..."));
        QCOMPARE(dialog.CancelButton()->text(), QString::fromUtf8("&Prekli\u010Di"));
        QVERIFY(qobject_cast<TqzProgressBar *>(dialog.Bar(0)));
        QCOMPARE(dialog.Bar(0)->geometry(), QRect(8, 64, 393, 17));
        QCOMPARE(dialog.Bar(1)->geometry(), QRect(8, 88, 393, 17));
        QVERIFY(dialog.Label(0)->text().isEmpty());
        QCOMPARE(dialog.AutoProcessMessages(), 10000u);
    }

    // One row for each combination of visible parts, with the positions expected from it. Hiding
    // the labels takes 48 off the panel and hiding a bar takes 32: with one bar and no labels, 121
    // - 48 - 32 = 41. The window is the panel plus 41 when the cancel button shows, so that row
    // expects 82.
    void layoutFollowsWhatIsShown_data()
    {
        QTest::addColumn<bool>("labels");
        QTest::addColumn<bool>("bar1");
        QTest::addColumn<bool>("bar2");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<int>("bar1Top");
        QTest::addColumn<int>("bar2Top");
        QTest::addColumn<int>("panelHeight");
        QTest::addColumn<int>("windowHeight");
        // The upper panel starts 121 high; the button panel is 41 high.
        QTest::newRow("script window") << true << true << false << true << 64 << 88 << 89 << 130;
        QTest::newRow("labels, both bars") << true << true << true << true << 64 << 88 << 121 << 162;
        // Without labels the bars move up to 11 and 43, 32 apart. With no button panel the window
        // is exactly as high as the upper panel.
        QTest::newRow("bars only, no cancel") << false << true << true << false << 11 << 43 << 73 << 73;
        QTest::newRow("one bar only") << false << true << false << true << 11 << 43 << 41 << 82;
        // Both bars are hidden here, so 121 - 2 * 32 = 57 remains, while the bars keep their
        // starting positions.
        QTest::newRow("labels only") << true << false << false << false << 64 << 88 << 57 << 57;
    }
    void layoutFollowsWhatIsShown()
    {
        QFETCH(bool, labels);
        QFETCH(bool, bar1);
        QFETCH(bool, bar2);
        QFETCH(bool, cancel);
        TDelamDialog dialog;
        dialog.Arrange({labels, bar1, bar2, cancel, false});
        // QTEST compares with the column of that name in the current data row.
        QTEST(dialog.Bar(0)->y(), "bar1Top");
        QTEST(dialog.Bar(1)->y(), "bar2Top");
        QTEST(dialog.UpperPanel()->height(), "panelHeight");
        QTEST(dialog.height(), "windowHeight");
        QCOMPARE(dialog.ButtonPanel()->isHidden(), !cancel);
        QCOMPARE(dialog.CancelButton()->isEnabled(), cancel);
    }

    // Arranging twice does not bring back the starting positions 64 and 88. The bars stand at 11
    // and 43 without labels, and returning labels push each down by 48, to 59 and 91.
    void labelsComingBackMoveTheBarsBelowThem()
    {
        TDelamDialog dialog;
        dialog.Arrange({false, true, true, true, false});
        QCOMPARE(dialog.Bar(0)->y(), 11);
        dialog.Arrange({true, true, true, true, false});
        QCOMPARE(dialog.Bar(0)->y(), 59);
        QCOMPARE(dialog.Bar(1)->y(), 91);
        QCOMPARE(dialog.UpperPanel()->height(), 121);
    }

    void valuesShowOnTheControls()
    {
        TDelamDialog dialog;
        dialog.SetLabelCaption(0, QStringLiteral("Reading"));
        dialog.SetLabelCaption(1, QStringLiteral("rows"));
        dialog.SetMax(1, 40);
        dialog.SetAutoProcessMessages(0);
        dialog.SetProgress(1, 10);
        QCOMPARE(dialog.Label(0)->text(), QStringLiteral("Reading"));
        QCOMPARE(dialog.Label(1)->text(), QStringLiteral("rows"));
        QCOMPARE(dialog.Bar(1)->maximum(), 40);
        QCOMPARE(dialog.Bar(1)->value(), 10);
        // 10 of 40 is 25%.
        QCOMPARE(dialog.Bar(1)->text(), QStringLiteral("25%"));
        // Only indexes 0 and 1 exist, so 2 and -1 cover both sides of the range. Bars and labels
        // report a bad index with different messages.
        QCOMPARE(RaisedBy([&] { dialog.SetMax(2, 1); }), QStringLiteral("ErrorActiveBar"));
        QCOMPARE(RaisedBy([&] { dialog.SetProgress(-1, 1); }), QStringLiteral("ErrorActiveBar"));
        QCOMPARE(RaisedBy([&] { dialog.SetLabelCaption(2, QString()); }), QStringLiteral("ErrorLabelCaption"));
    }

    void repaintsAtMostOncePerInterval()
    {
        const TickCountSource previous = SetTickCountSource([] { return testNow; });
        testNow = 50000;
        CountingDelamDialog dialog;
        dialog.Arrange({true, true, false, true, true});
        dialog.show();
        dialog.SetAutoProcessMessages(300);
        // The clock moves one tick per call, so the loop covers ticks 50000 to 50999. Three full
        // intervals of 300 fit into that, which allows four repaints with the first one counted.
        for (int i = 0; i < 1000; ++i) {
            dialog.SetProgress(0, i % 100);
            ++testNow;
        }
        // Restored before the comparison, because a failing QCOMPARE returns at once and would
        // leave the fake clock in place for later tests.
        SetTickCountSource(previous);
        QCOMPARE(dialog.Repaints, 4);
    }

    void theCancelButtonSetsCancelAndMaxClearsIt()
    {
        TDelamDialog dialog;
        dialog.Arrange({true, true, false, true, true});
        dialog.show();
        QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
        QVERIFY(dialog.Cancel());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(!dialog.isVisible());
        // Setting a new maximum starts another stretch of work, so an earlier cancel no longer
        // counts.
        dialog.SetMax(0, 10);
        QVERIFY(!dialog.Cancel());
    }

    void escapeIsTheCancelButtonsKey()
    {
        TDelamDialog dialog;
        dialog.Arrange({true, true, false, true, true});
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(dialog.Cancel());
        QVERIFY(!dialog.isVisible());

        // With the cancel button left out, Escape must neither set the flag nor close the window.
        TDelamDialog uncancellable;
        uncancellable.Arrange({true, true, false, false, true});
        uncancellable.show();
        QTest::keyClick(&uncancellable, Qt::Key_Escape);
        QVERIFY(!uncancellable.Cancel());
        QVERIFY(uncancellable.isVisible());
    }

    void theModalProcRunsOnceAndClosesTheWindow()
    {
        TDelamDialog dialog;
        int runs = 0;
        // A failing QCOMPARE in here leaves only the lambda, before runs is raised, so the count
        // check below fails too.
        dialog.ModalProc = [&](TDelamDialog *window) {
            QCOMPARE(window, &dialog);
            window->SetLabelCaption(0, QStringLiteral("done"));
            ++runs;
        };
        // Returns only because the window closes itself after ModalProc; otherwise the test would
        // wait here.
        dialog.exec();
        QCOMPARE(runs, 1);
        QCOMPARE(dialog.Label(0)->text(), QStringLiteral("done"));
    }

    void theInstalledWindowIsMadeOnlyOnTheUserInterfaceThread()
    {
        InstallReportPreview();
        std::unique_ptr<ProgressWindow> window = CreateProgressDialog(true, true, false, true, true);
        auto *dialog = dynamic_cast<TDelamDialog *>(window.get());
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        // isVisibleTo ignores whether the window itself is shown and tells whether the bar was
        // hidden on its own.
        QVERIFY(!dialog->Bar(1)->isVisibleTo(dialog));

        // Starts as true so that the check passes only if the thread really ran and got something
        // other than the dialog.
        bool widgetOnRunThread = true;
        std::thread run([&] {
            std::unique_ptr<ProgressWindow> inert = CreateProgressDialog(true, true, false, true, true);
            widgetOnRunThread = dynamic_cast<TDelamDialog *>(inert.get()) != nullptr;
            // The object made off the user interface thread must still accept calls.
            inert->SetProgress(0, 3);
        });
        // Joined before the flag is read, which makes the thread's write visible here.
        run.join();
        QVERIFY(!widgetOnRunThread);
        // Takes the factory out again, since it is shared by the whole program.
        InstallProgressWindow(nullptr);
    }
};

QTEST_MAIN(DelamDialogTest)
#include "test_DelamDialog.moc"
