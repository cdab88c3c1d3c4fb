/*
 * Checks how windows derived from TqzForm remember where they stood. The placement is one text,
 * left|top|right|bottom|maximised, kept in the FormPlacement section under the class name or the
 * window's ID. A test writes such a text with Store before the window is shown, or reads it back
 * with Stored after the window has closed, because showing loads it and closing saves it. Two
 * small window classes cover the two sets of rules: a sizeable window takes the whole text, a
 * fixed-size one just the left and top.
 */
#include "core/files/IniUtils.h"
#include "core/support/Translate.h"
#include "designer/reportdesigner/TqzForm.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/TqzrReport.h"

#include "tests/designer/reportdesigner/ReportDesignerTestBed.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace {

// A sizeable window that keeps its placement.
class TPlacedForm : public TqzForm
{
    Q_OBJECT

public:
    // With SavePosToIni false, showing and closing leave the settings alone, but LoadPosition can
    // still be called by hand. An empty WindowID makes the class name the key.
    explicit TPlacedForm(bool SavePosToIni = true, const QString &WindowID = QString())
    {
        FSavePosToIni = SavePosToIni;
        FWindowID = WindowID;
        setWindowTitle(QStringLiteral("Placed"));
    }

    // Stands in for a window that may object to being closed; the tests switch the answer while
    // the window is open.
    bool CloseQuery() override { return AllowClose; }

    bool AllowClose = true;
};

// A window with a dialog border: its size is fixed.
class TFixedForm : public TqzForm
{
    Q_OBJECT

public:
    // The fixed size is what makes the form count as a dialog, so a stored width, height or
    // maximised flag must not reach it.
    TFixedForm()
    {
        FSavePosToIni = true;
        setFixedSize(200, 100);
    }
};

// A missing key gives an empty string, which the tests read as "nothing was stored".
QString Stored(const QString &key)
{
    return IniReadString(TqzForm::GetAppIni(), QStringLiteral("FormPlacement"), key, QString());
}

void Store(const QString &key, const QString &placement)
{
    IniWriteString(TqzForm::GetAppIni(), QStringLiteral("FormPlacement"), key, placement);
}

// Where the window stands as its placement text counts it: the position of
// its frame and the size of its client area.
QRect Placed(const QWidget &window)
{
    // pos() includes the window frame and size() does not, so the two are combined here and
    // neither geometry() nor frameGeometry() would do.
    return QRect(window.pos(), window.size());
}

bool OnSomeScreen(const QWidget &window)
{
    // Touching a screen is enough; the window need not lie on it completely.
    const QRect frame = window.frameGeometry();
    for (const QScreen *screen : QGuiApplication::screens()) {
        if (screen->geometry().intersects(frame))
            return true;
    }
    return false;
}

} // namespace

class TestFormPlacement : public QObject
{
    Q_OBJECT

private slots:
    void closingStoresThePlacementUnderTheClassName()
    {
        ReportDesignerTestBed bed;
        TPlacedForm form;
        form.show();
        form.move(30, 40);
        form.resize(300, 200);
        QVERIFY(form.close());
        // Right and bottom are left plus width and top plus height: 30 + 300 = 330 and 40 + 200 =
        // 240. QRect::right() would give one less.
        QCOMPARE(Stored("TPlacedForm"), QString("30|40|330|240|0"));
    }

    void showingRestoresPositionSizeAndMaximised_data()
    {
        QTest::addColumn<QString>("placement");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal") << "30|40|330|240|0" << QRect(30, 40, 300, 200) << false;
        // Semicolons are accepted when reading, although the window itself writes vertical bars.
        QTest::newRow("semicolons") << "30;40;330;240;0" << QRect(30, 40, 300, 200) << false;
        QTest::newRow("maximised") << "30|40|330|240|1" << QRect(30, 40, 300, 200) << true;
    }

    void showingRestoresPositionSizeAndMaximised()
    {
        QFETCH(QString, placement);
        QFETCH(QRect, geometry);
        QFETCH(bool, maximised);
        ReportDesignerTestBed bed;
        Store("TPlacedForm", placement);
        TPlacedForm form;
        form.show();
        // A maximised window has the size the platform gives it, so for that row only the state is
        // compared and the geometry column is not used.
        QCOMPARE(form.windowState().testFlag(Qt::WindowMaximized), maximised);
        if (!maximised)
            QCOMPARE(Placed(form), geometry);
    }

    void aMaximisedWindowIsStoredAsMaximised()
    {
        ReportDesignerTestBed bed;
        TPlacedForm form;
        form.showMaximized();
        QVERIFY(form.close());
        // The other fields depend on the screen, so only the flag at the end is compared.
        QVERIFY(Stored("TPlacedForm").endsWith("|1"));
    }

    void theWindowIdNamesTheKey()
    {
        ReportDesignerTestBed bed;
        Store("Inspector", "50|60|350|260|0");
        TPlacedForm form(true, "Inspector");
        // The ID replaces the class name as the key for the placement, while PrintID still gives
        // the class name. The last check shows that nothing is stored under the class name as
        // well.
        QCOMPARE(form.WindowID(), QString("Inspector"));
        QCOMPARE(form.PrintID(), QString("TPlacedForm"));
        form.show();
        QCOMPARE(form.pos(), QPoint(50, 60));
        form.move(70, 80);
        QVERIFY(form.close());
        QVERIFY(Stored("Inspector").startsWith("70|80|"));
        QVERIFY(Stored("TPlacedForm").isEmpty());
    }

    void anExplicitPlacementIsTakenInsteadOfTheStoredOne()
    {
        ReportDesignerTestBed bed;
        Store("TPlacedForm", "30|40|330|240|0");
        TPlacedForm form(false);
        // Created without automatic placement, so each position checked below comes from the
        // LoadPosition call just before it.
        form.LoadPosition("60|70|260|170|0");
        QCOMPARE(Placed(form), QRect(60, 70, 200, 100));
        // Without an argument the stored text is used, even though this window would not load it
        // by itself when shown.
        form.LoadPosition();
        QCOMPARE(Placed(form), QRect(30, 40, 300, 200));
    }

    void aWindowThatKeepsNoPlacementNeitherReadsNorWritesIt()
    {
        ReportDesignerTestBed bed;
        Store("TPlacedForm", "30|40|330|240|0");
        TPlacedForm form(false);
        form.move(10, 10);
        form.show();
        QCOMPARE(form.pos(), QPoint(10, 10));
        form.move(90, 90);
        QVERIFY(form.close());
        // The window closed at 90, 90, and the old text must still be there unchanged.
        QCOMPARE(Stored("TPlacedForm"), QString("30|40|330|240|0"));
    }

    void aRefusedCloseKeepsTheWindowOpenAndStoresNothing()
    {
        ReportDesignerTestBed bed;
        TPlacedForm form;
        form.AllowClose = false;
        form.show();
        QVERIFY(!form.close());
        // The cancel path asks CloseQuery too, so it cannot get round a refusal that close()
        // respects.
        form.reject();
        QVERIFY(form.isVisible());
        QVERIFY(Stored("TPlacedForm").isEmpty());
        form.AllowClose = true;
        form.accept();
        QVERIFY(!form.isVisible());
        QCOMPARE(form.result(), int(QDialog::Accepted));
        // Ending the dialog with accept stores the placement just as closing the window does.
        QVERIFY(!Stored("TPlacedForm").isEmpty());
    }

    // Left and top off the screen are not taken; the window stays where it
    // would open. Width and height larger than the screen are not taken.
    void aSizeableWindowStoredOffTheScreenComesBackOntoIt_data()
    {
        QTest::addColumn<QString>("placement");
        QTest::newRow("far right and below") << "5000|6000|5300|6200|0";
        QTest::newRow("negative left and top") << "-3000|-2000|-2700|-1800|0";
        // The right and bottom edges make the window 12000 wide and 11000 high, so here the size
        // is out of range together with the position.
        QTest::newRow("larger than the screen") << "-3000|-2000|9000|9000|0";
    }

    void aSizeableWindowStoredOffTheScreenComesBackOntoIt()
    {
        QFETCH(QString, placement);
        ReportDesignerTestBed bed;
        Store("TPlacedForm", placement);
        TPlacedForm form;
        // Gives the window a known place before it is shown, which must survive when the stored
        // one is refused.
        form.move(20, 30);
        form.resize(300, 200);
        form.show();
        QCOMPARE(form.pos(), QPoint(20, 30));
        QVERIFY(OnSomeScreen(form));
    }

    void aNegativeLeftLeavesTheLeftAndTakesTheRest()
    {
        ReportDesignerTestBed bed;
        Store("TPlacedForm", "-10|40|290|240|0");
        TPlacedForm form;
        form.move(20, 30);
        form.resize(100, 100);
        form.show();
        // The left of -10 is refused and stays 20, while the top of 40 is taken. The width is then
        // counted from the left in force, 290 - 20 = 270, and the height is 240 - 40 = 200.
        QCOMPARE(Placed(form), QRect(20, 40, 270, 200));
    }

    void aDialogTakesOnlyLeftAndTop()
    {
        ReportDesignerTestBed bed;
        // The text asks for 570 by 460 and maximised; only 30 and 40 may have an effect.
        Store("TFixedForm", "30;40;600;500;1");
        TFixedForm form;
        form.show();
        QCOMPARE(form.pos(), QPoint(30, 40));
        QCOMPARE(form.size(), QSize(200, 100));
        QVERIFY(!form.windowState().testFlag(Qt::WindowMaximized));
    }

    void aDialogStoredOffEveryScreenStaysOnOne()
    {
        ReportDesignerTestBed bed;
        // Two fields are enough for a dialog, since it reads no further than the top.
        Store("TFixedForm", "-5000|-4000");
        TFixedForm form;
        form.move(20, 30);
        form.show();
        QCOMPARE(form.pos(), QPoint(20, 30));
        QVERIFY(OnSomeScreen(form));
    }

    void aDialogWithALeftThatIsNoNumberFailsWhenShown_data()
    {
        QTest::addColumn<QString>("placement");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "ab|40|600|500|0" << "'ab' is not a valid integer value";
        // Without any separator the left is not taken as 30 but comes out empty, hence the empty
        // quotes in the message.
        QTest::newRow("one field") << "30" << "'' is not a valid integer value";
    }

    void aDialogWithALeftThatIsNoNumberFailsWhenShown()
    {
        QFETCH(QString, placement);
        QFETCH(QString, message);
        ReportDesignerTestBed bed;
        Store("TFixedForm", placement);
        TFixedForm form;
        form.move(20, 30);
        form.show();
        QVERIFY(form.isVisible());
        QCOMPARE(form.pos(), QPoint(20, 30));
        // The failure is reported as one message, and the window still opens at the place it had
        // before.
        QCOMPARE(bed.MessageTexts(), QStringList{message});
    }

    void theReportDesignerWindowKeepsItsPlacement()
    {
        ReportDesignerTestBed bed;
        Store("TqzrDesignForm", "40|50|740|550|0");
        TqzrReport report;
        TqzrReportDesigner designer;
        designer.SetReport(&report);
        {
            TqzrDesignForm form(&designer);
            form.show();
            // The designer's main window follows the same rules: 740 - 40 = 700 wide and 550 - 50
            // = 500 high.
            QCOMPARE(Placed(form), QRect(40, 50, 700, 500));
            form.move(60, 70);
            QVERIFY(form.close());
        }
        QCOMPARE(Stored("TqzrDesignForm"), QString("60|70|760|570|0"));
    }

    void showingPassesTheTextsThroughTheTranslator()
    {
        ReportDesignerTestBed bed;
        // The added mark makes each translation visible. The window is shown twice, so a second
        // pass over the same title would give "Placed!!".
        InstallTranslator([](const QString &text) { return text + QStringLiteral("!"); });
        TPlacedForm form(false);
        form.show();
        form.hide();
        form.show();
        // The translator is global and is removed before the comparison, because a failing
        // QCOMPARE leaves the test at once and would pass it on to the tests that follow.
        InstallTranslator(nullptr);
        QCOMPARE(form.windowTitle(), QString("Placed!"));
    }

    void showingEntersTheActiveWindowsFocusedControlAfresh()
    {
        ReportDesignerTestBed bed;
        QWidget main;
        auto *edit = new QLineEdit(&main);
        main.show();
        QApplication::setActiveWindow(&main);
        // Focus is only given within an active window, so the test waits for that before it sets
        // the focus.
        QVERIFY(QTest::qWaitForWindowActive(&main));
        edit->setFocus();
        QVERIFY(edit->hasFocus());

        int entered = 0;
        struct FocusCounter : QObject
        {
            int *count;
            explicit FocusCounter(int *c) : count(c) {}
            bool eventFilter(QObject *, QEvent *event) override
            {
                // Counts the times the edit is entered and, by returning false, lets each event go
                // on to the edit.
                if (event->type() == QEvent::FocusIn)
                    ++*count;
                return false;
            }
        } counter(&entered);
        // Installed after the edit already has the focus, so the first entry is not counted. The
        // single one expected below must come from showing the other window.
        edit->installEventFilter(&counter);
        TPlacedForm form(false);
        form.show();
        QCOMPARE(entered, 1);
    }
};

QTEST_MAIN(TestFormPlacement)
#include "test_FormPlacement.moc"
