// Input goes through the windows, as the window system delivers it: the
// popup watches the program's input at that level.
#define QTEST_QPA_MOUSE_HANDLING

#include "designer/formdesign/TDropDownForm3.h"
#include "designer/formdesign/TqzDropDownButton.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

// Counts the mouse presses that reach it.
class PressCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

void freeClosedPopups()
{
    // deleteLater only posts an event, and the tests run no event loop of their own that would
    // handle it here. Sending the pending deletions by hand lets a QPointer show whether a popup
    // was freed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test runs init and cleanup around each test function, so every test gets a new window with a
// button and a press counter.
class DropDownFormTest : public QObject
{
    Q_OBJECT

    QWidget *window = nullptr;
    QPushButton *button = nullptr;
    PressCounter *counter = nullptr;

    // A popup right of the window, 80 x 60.
    TDropDownForm3 *openPopup()
    {
        TDropDownForm3 *popup = CreateDropDownForm();
        popup->DropDownControl = button;
        popup->resize(80, 60);
        // With the window 200 wide the popup starts 20 pixels beyond its right edge, so it covers
        // neither the button nor the counter.
        popup->move(window->mapToGlobal(QPoint(window->width() + 20, 0)));
        ShowDropDownForm(popup);
        return popup;
    }

private slots:
    void init()
    {
        window = new QWidget;
        window->resize(200, 120);
        button = new QPushButton(QStringLiteral("Outside"), window);
        button->setGeometry(10, 10, 80, 30);
        counter = new PressCounter(window);
        counter->setGeometry(10, 60, 80, 30);
        window->show();
        // Mouse events are sent at window level, so the window has to be on the screen before a
        // test clicks.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup()
    {
        // Some tests end with their popup open. It goes before the window, because its
        // DropDownControl points to a button that dies with the window.
        if (TDropDownForm3 *popup = ActiveDropDownForm())
            popup->CloseDropDown();
        freeClosedPopups();
        delete window;
    }

    void aClickOutsideClosesThePopupAndDoesNothingElse()
    {
        QPointer<TDropDownForm3> popup = openPopup();
        QVERIFY(DropDownActive());
        QSignalSpy clicks(button, &QPushButton::clicked);
        // The click both closes the popup and is kept from the button, so the spy stays at 0.
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!DropDownActive());
        QCOMPARE(clicks.count(), 0);
        freeClosedPopups();
        QVERIFY(popup.isNull());
        // Without a popup the button works again.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
    }

    void escClosesThePopup()
    {
        openPopup();
        // The key is sent to the main window, not to the popup, which has to catch it by watching
        // the input.
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        QVERIFY(!DropDownActive());
    }

    void otherKeysGoToTheKeyHandler()
    {
        TDropDownForm3 *popup = openPopup();
        QList<int> keys;
        // The handler answers through its references: Handled takes the key, Close decides whether
        // the popup goes. Down leaves the popup open and Return closes it.
        popup->OnDropDownKey = [&](TDropDownForm3 *, QKeyEvent *Message, bool &Close, bool &Handled) {
            keys.append(Message->key());
            Handled = true;
            Close = Message->key() == Qt::Key_Return;
        };
        QTest::keyClick(window->windowHandle(), Qt::Key_Down);
        QVERIFY(DropDownActive());
        QTest::keyClick(window->windowHandle(), Qt::Key_Return);
        QVERIFY(!DropDownActive());
        QCOMPARE(keys, (QList<int>{Qt::Key_Down, Qt::Key_Return}));
    }

    void rightAndMiddleClicksAreSwallowed()
    {
        TDropDownForm3 *popup = openPopup();
        QTest::mouseClick(counter, Qt::RightButton);
        QTest::mouseClick(counter, Qt::MiddleButton);
        // (40, 30) is the middle of the 80 x 60 popup, so this right click lands inside, where it
        // must not close the popup either.
        QTest::mouseClick(popup->windowHandle(), Qt::RightButton, {}, QPoint(40, 30));
        QVERIFY(DropDownActive());
        QCOMPARE(counter->presses, 0);
        QTest::mouseClick(counter, Qt::LeftButton);
        QVERIFY(!DropDownActive());
    }

    void aClickInsideClosesUnlessTheClickHandlerKeepsItOpen()
    {
        openPopup();
        // No OnDropDownClick is set on this popup, so the default holds and a click inside closes
        // it.
        QTest::mouseClick(ActiveDropDownForm()->windowHandle(), Qt::LeftButton, {}, QPoint(40, 30));
        QVERIFY(!DropDownActive());

        // The colour grid's way: clicks go on to the buttons inside.
        TDropDownForm3 *popup = openPopup();
        auto *colour = new TqzDropDownButton(popup);
        colour->move(10, 10);
        colour->SetColor(Qt::red);
        // The popup is already visible, and a child added to a visible parent stays hidden until
        // it is shown.
        colour->show();
        // Handled = false lets the click go on to the colour button, and Close = false keeps the
        // popup open after it.
        popup->OnDropDownClick = [](TDropDownForm3 *, QMouseEvent *, bool &Close, bool &Handled) {
            Close = false;
            Handled = false;
        };
        QSignalSpy clicks(colour, &TqzDropDownButton::OnClick);
        QTest::mouseClick(colour, Qt::LeftButton);
        QCOMPARE(clicks.count(), 1);
        QVERIFY(DropDownActive());
    }

    void losingTheActiveWindowClosesThePopup()
    {
        openPopup();
        // The event is made by hand and sent to the application object, so the result does not
        // depend on a real change of the active window.
        QEvent deactivate(QEvent::ApplicationDeactivate);
        QCoreApplication::sendEvent(qApp, &deactivate);
        QVERIFY(!DropDownActive());
    }

    void thereIsAtMostOnePopup()
    {
        // Nothing here closes the first popup; opening the second has to do it.
        QPointer<TDropDownForm3> first = openPopup();
        TDropDownForm3 *second = openPopup();
        QCOMPARE(ActiveDropDownForm(), second);
        freeClosedPopups();
        QVERIFY(first.isNull());
        // The closed popup no longer watches the input.
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
        QVERIFY(!DropDownActive());
    }

    void aPopupPastTheScreensBottomOpensAbove()
    {
        TDropDownForm3 *popup = CreateDropDownForm();
        popup->resize(80, 60);
        const int screenHeight = popup->screen()->geometry().height();
        // The popup is 60 high, so from here it would end 50 pixels below the screen. It opens
        // above the asked-for point instead: screenHeight - 10 - 60 gives screenHeight - 70, and x
        // stays at 30.
        popup->move(30, screenHeight - 10);
        ShowDropDownForm(popup);
        QCOMPARE(popup->pos(), QPoint(30, screenHeight - 70));
        QVERIFY(popup->isVisible());
        QVERIFY(popup->testAttribute(Qt::WA_ShowWithoutActivating));
    }

    void dropDownButtonHoverLeavesTheOthers()
    {
        QWidget parent;
        auto *a = new TqzDropDownButton(&parent);
        auto *b = new TqzDropDownButton(&parent);
        QCOMPARE(a->size(), QSize(20, 20));
        QCOMPARE(a->Border(), 2);
        QCOMPARE(a->focusPolicy(), Qt::NoFocus);
        // The three points are the local, window and global positions. Button a gets no leave
        // event: it must lose its hover state because b was entered.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(a, &enter);
        QVERIFY(a->MouseInControl());
        QCoreApplication::sendEvent(b, &enter);
        QVERIFY(!a->MouseInControl());
        QVERIFY(b->MouseInControl());
    }
};

QTEST_MAIN(DropDownFormTest)
#include "test_DropDownForm.moc"
