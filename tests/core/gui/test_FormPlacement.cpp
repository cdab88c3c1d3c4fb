/*
 * Checks how a window's place is written as text, applied again and kept in an ini file, and how a
 * window is centred. The text holds left, top, right, bottom and a maximised flag, so the size is
 * the difference of the edges and not stored itself. The tests go from the text alone to saving
 * and loading, where the entry is found by the window's name.
 */
#include "core/files/IniUtils.h"
#include "core/gui/CenterWindow.h"
#include "core/gui/FormPlacement.h"

#include "tests/support/DataFolderGuard.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

class TestFormPlacement : public QObject
{
    Q_OBJECT

private:
    static QSize screen() { return QGuiApplication::primaryScreen()->size(); }

private slots:
    void placementTextOfAWindow()
    {
        QWidget form;
        form.move(10, 20);
        form.resize(300, 200);
        // Right and bottom are position plus size: 10 + 300 = 310 and 20 + 200 = 220.
        QCOMPARE(GetFormPlacement(&form), QString("10|20|310|220|0"));
        form.setWindowState(Qt::WindowMaximized);
        QVERIFY(GetFormPlacement(&form).endsWith("|1"));
    }

    void applyingATextToAWindow_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QRect>("expected");
        QTest::addColumn<bool>("maximized");
        const QSize s = screen();
        QTest::newRow("all fits") << "50|60|350|260|0" << QRect(50, 60, 300, 200) << false;
        QTest::newRow("semicolons, maximised") << "50;60;350;260;1" << QRect(50, 60, 300, 200) << true;
        // A left of 0 is not applied, so the window stays at 100. The right edge of 350 still
        // counts, which makes the width 350 - 100 = 250.
        QTest::newRow("left 0 keeps left") << "0|60|350|260|0" << QRect(100, 60, 250, 200) << false;
        // The right edge lies 100 pixels beyond the screen, so the window keeps its width of 120
        // while position and height are taken over.
        QTest::newRow("wider than the screen")
            << QString("50|60|%1|260|0").arg(s.width() + 100) << QRect(50, 60, 120, 200) << false;
        // The bad third value ends the reading: the position before it is applied, but the height
        // and the maximised flag after it are not.
        QTest::newRow("not a number") << "50|60|x|260|1" << QRect(50, 60, 120, 90) << false;
        QTest::newRow("empty") << "" << QRect(100, 100, 120, 90) << false;
    }

    void applyingATextToAWindow()
    {
        QFETCH(QString, text);
        QFETCH(QRect, expected);
        QFETCH(bool, maximized);
        QWidget form;
        // A known start place that differs from the stored ones shows which values a text left
        // alone.
        form.move(100, 100);
        form.resize(120, 90);
        SetFormPlacement(&form, text);
        QCOMPARE(QRect(form.pos(), form.size()), expected);
        QCOMPARE(bool(form.windowState() & Qt::WindowMaximized), maximized);
    }

    void storedUnderTheWindowsNameInTheProgramIni()
    {
        DataFolderGuard data;
        QWidget saved;
        saved.setObjectName("MainDesignerForm");
        saved.move(40, 30);
        saved.resize(200, 150);
        QVERIFY(SaveFormPlacement(&saved));
        QCOMPARE(IniReadString(AppIniFileName(), "FormPlacement", "MainDesignerForm", {}),
                 QString("40|30|240|180|0"));

        QWidget restored;
        restored.setObjectName("MainDesignerForm");
        LoadFormPlacement(&restored);
        QCOMPARE(QRect(restored.pos(), restored.size()), QRect(40, 30, 200, 150));

        QWidget unnamed;
        unnamed.move(5, 6);
        unnamed.resize(10, 10);
        const QString other = data.path() + "other.ini";
        QVERIFY(WriteFormPlacement(&unnamed, other));
        // A window without an object name is stored under its class name, so unnamed windows of
        // one class share an entry.
        QCOMPARE(IniReadString(other, "FormPlacement", "QWidget", {}), QString("5|6|15|16|0"));
        // The folder "missing" does not exist and is not created; the failed write is reported by
        // the result.
        QVERIFY(!WriteFormPlacement(&unnamed, data.path() + "missing/other.ini"));

        QWidget untouched;
        untouched.setObjectName("NeverSaved");
        untouched.move(70, 80);
        // The file has no entry for this name, so the window must stay where it is.
        ReadFormPlacement(&untouched, other);
        QCOMPARE(untouched.pos(), QPoint(70, 80));
    }

    void centringKeepsTheSize()
    {
        QWidget window;
        window.resize(200, 100);
        window.show();
        // The window's frame is known only once the window system shows it, and centring relies on
        // the frame.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        CenterWindow(&window);
        const QRect frame = window.frameGeometry();
        QCOMPARE(window.size(), QSize(200, 100));
        // QRect::center() rounds to whole pixels, so the two centres may differ by 1.
        QVERIFY(qAbs(frame.center().x() - window.screen()->geometry().center().x()) <= 1);
        QVERIFY(qAbs(frame.center().y() - window.screen()->geometry().center().y()) <= 1);
    }
};

QTEST_MAIN(TestFormPlacement)
#include "test_FormPlacement.moc"
