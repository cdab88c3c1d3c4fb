/*
 * Checks the message box from its buttons and results to its countdown, check box, help button and
 * size. Some tests build a box and inspect its child widgets by object name; others call
 * ShowMessageBox or the notifier, which do not return until the dialog is closed. For those,
 * WhenModalShows has to be given the action beforehand, because the test cannot go on by itself
 * while the dialog is open. The countdown tests shorten the tick so that seconds pass in
 * milliseconds.
 */
#include "core/gui/TqzMessageBox.h"

#include "core/gui/MessageBoxNotifier.h"
#include "core/support/Exception.h"
#include "tests/support/ModalDialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

class TestTqzMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void buttonSets_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("captions");
        QTest::newRow("OK") << int(mbbOK) << QStringList{"&OK"};
        QTest::newRow("OKCancel") << int(mbbOKCancel) << QStringList{"&OK", "&Cancel"};
        QTest::newRow("YesNo") << int(mbbYesNo) << QStringList{"&Yes", "&No"};
        QTest::newRow("YesNoCancel") << int(mbbYesNoCancel) << QStringList{"&Yes", "&No", "&Cancel"};
        QTest::newRow("YesNoCancelAll")
            << int(mbbYesNoCancelAll) << QStringList{"&Yes", "&No", "&Cancel", "&All"};
        QTest::newRow("Cancel") << int(mbbCancel) << QStringList{"&Cancel"};
        QTest::newRow("YesNoAll") << int(mbbYesNoAll) << QStringList{"&Yes", "&No", "&All"};
    }

    void buttonSets()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, captions);
        // The test owns the created box, and the unique_ptr deletes it even when a comparison
        // returns early.
        std::unique_ptr<TqzMessageBox> box(
            CreateMessageBox("text", "Caption", TMsgBoxButtons(buttons), mbiQuestion));
        QStringList shown;
        for (QPushButton *button : box->findChildren<QPushButton *>()) {
            // The help button exists in every box tested for it, even when hidden, but its name is
            // "HelpButton", so the prefix keeps it out of the captions.
            if (button->objectName().startsWith("Button"))
                shown.append(button->text());
        }
        QCOMPARE(shown, captions);
        QCOMPARE(box->windowTitle(), QString("Caption"));
    }

    void eachButtonGivesItsModalResult_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("clicked");
        QTest::newRow("OK") << int(mbbOK) << int(mrOk);
        QTest::newRow("Cancel") << int(mbbOKCancel) << int(mrCancel);
        QTest::newRow("Yes") << int(mbbYesNo) << int(mrYes);
        QTest::newRow("No") << int(mbbYesNoCancel) << int(mrNo);
        QTest::newRow("All") << int(mbbYesNoCancelAll) << int(mrAll);
    }

    void eachButtonGivesItsModalResult()
    {
        QFETCH(int, buttons);
        QFETCH(int, clicked);
        // The value is captured by copy, and the button is looked up by its result, so the rows do
        // not depend on captions or button order.
        WhenModalShows([clicked](QWidget *modal) {
            static_cast<TqzMessageBox *>(modal)->ButtonFor(TModalResult(clicked))->click();
        });
        QCOMPARE(ShowMessageBox("text", "Question", TMsgBoxButtons(buttons), mbiQuestion), clicked);
    }

    void closeBoxAnswersCancelAndEscapeAnswersTheSingleOk()
    {
        // Closing the window counts as Cancel here, where the box has a Cancel button. Escape on a
        // box with OK alone must give mrOk.
        WhenModalShows([](QWidget *modal) { modal->close(); });
        QCOMPARE(ShowMessageBox("text", "Question", mbbYesNoCancel, mbiQuestion), int(mrCancel));
        WhenModalShows([](QWidget *modal) { QTest::keyClick(modal, Qt::Key_Escape); });
        QCOMPARE(ShowMessageBox("text", "Info", mbbOK, mbiInfo), int(mrOk));
    }

    void notifierShowsTheDialog()
    {
        MessageBoxNotifier notifier;
        QString shownText;
        WhenModalShows([&](QWidget *modal) {
            auto *box = static_cast<TqzMessageBox *>(modal);
            // The text is read while the dialog is open and compared only after ShowMessage has
            // returned.
            shownText = box->Text();
            box->ButtonFor(mrYes)->click();
        });
        QCOMPARE(notifier.ShowMessage("Save changes?", "Question", mbbYesNoCancel, mbiQuestion),
                 int(mrYes));
        QCOMPARE(shownText, QString("Save changes?"));
    }

    void countDownShowsSecondsAndCallsOnTimer()
    {
        TqzMessageBox box;
        // A tick now takes 20 ms but still counts as one second, so the 5000 ms countdown ends
        // after five ticks, about 100 ms.
        box.SetCountDownInterval(20);
        QStringList seen;
        auto *label = box.findChild<QLabel *>("TimerLabel");
        int timerCalls = 0;
        box.OnTimer = [&] {
            ++timerCalls;
            seen.append("timer");
        };
        box.SetTimer(5000);
        seen.append(label->text());
        // Qt calls slots in the order they were connected. The box connected its own first, so
        // this one sees the label already updated: the first tick adds "4 s", and on the fifth
        // "timer" comes before "0 s".
        QObject::connect(box.findChild<QTimer *>(), &QTimer::timeout, &box,
                         [&] { seen.append(label->text()); });
        QTRY_COMPARE(timerCalls, 1);
        QCOMPARE(seen, (QStringList{"5 s", "4 s", "3 s", "2 s", "1 s", "timer", "0 s"}));
        // Three more tick lengths pass, enough to show a countdown that goes on or calls OnTimer
        // again.
        QTest::qWait(60);
        QCOMPARE(timerCalls, 1);
    }

    void newCountDownReplacesTheOldAndZeroStopsIt()
    {
        TqzMessageBox box;
        box.SetCountDownInterval(10);
        int timerCalls = 0;
        box.OnTimer = [&] { ++timerCalls; };
        box.SetTimer(100000);
        // At 10 ms a tick, the first countdown would need 100 ticks; the new one needs two.
        box.SetTimer(2000);
        QTRY_COMPARE(timerCalls, 1);
        box.SetTimer(3000);
        box.SetTimer(0);
        // The cancelled countdown had three ticks to go, about 30 ms, so a wait of 80 ms would
        // show it still running.
        QTest::qWait(80);
        QCOMPARE(timerCalls, 1);
        QCOMPARE(box.Timer(), 0);
    }

    void checkBoxCallsOnCheck()
    {
        TqzMessageBox box;
        int checks = 0;
        box.OnCheck = [&] { ++checks; };
        box.ShowCheckBox("Do not ask again");
        box.show();
        box.findChild<QCheckBox *>("CheckBox")->click();
        QCOMPARE(checks, 1);
        QVERIFY(box.Checked());
    }

    void helpButtonOnlyWithAHelpContext()
    {
        TqzMessageBox plain;
        // A child widget is not visible until its window is shown, so without this call the next
        // check would pass for any box.
        plain.show();
        QVERIFY(!plain.findChild<QPushButton *>("HelpButton")->isVisible());
        TqzMessageBox withHelp;
        withHelp.SetHelpContext(42);
        QSignalSpy asked(&withHelp, &TqzMessageBox::helpRequested);
        withHelp.show();
        auto *help = withHelp.findChild<QPushButton *>("HelpButton");
        QVERIFY(help->isVisible());
        QCOMPARE(help->text(), QString("&Help"));
        help->click();
        QCOMPARE(asked.count(), 1);
        // The signal carries the help context that was set, so a receiver knows which topic to
        // open.
        QCOMPARE(asked.first().first().toInt(), 42);
    }

    void tallTextScrollsWithinTwoThirdsOfTheScreen()
    {
        QStringList lines;
        for (int i = 0; i < 500; ++i)
            lines.append(QString("line %1").arg(i));
        std::unique_ptr<TqzMessageBox> box(
            CreateMessageBox(lines.join('\n'), "Info", mbbOK, mbiInfo));
        box->show();
        auto *memo = box->findChild<QPlainTextEdit *>("Memo");
        // Multiplying before dividing keeps the integer result right: an available height of 1040
        // gives 2080 / 3 = 693.
        const int limit = box->screen()->availableGeometry().height() * 2 / 3;
        QCOMPARE(memo->height(), limit);
        // A range above zero means that part of the text lies outside the visible height and can
        // be scrolled to.
        QVERIFY(memo->verticalScrollBar()->maximum() > 0);
        QCOMPARE(memo->toPlainText(), lines.join('\n'));
    }
};

QTEST_MAIN(TestTqzMessageBox)
#include "test_TqzMessageBox.moc"
