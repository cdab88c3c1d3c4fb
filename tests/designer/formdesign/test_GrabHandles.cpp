// Mouse input goes through the window, as the window system delivers it, so
// that the mouse grab of a handle drag takes effect.
#define QTEST_QPA_MOUSE_HANDLING

#include "designer/formdesign/TqzGrabHandle.h"
#include "designer/formdesign/TqzGrabHandles.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QtTest>

#include <memory>

namespace {

// A design surface's handles: remembers the drag steps it is given.
class RecordingHandles : public TqzGrabHandles
{
public:
    using TqzGrabHandles::TqzGrabHandles;
    // Counts the step and then runs the real one, so the drag works as usual while the test can
    // tell that it arrived.
    void SizeTo(THandlePosition Handle, int X, int Y) override
    {
        ++sizeSteps;
        TqzGrabHandles::SizeTo(Handle, X, Y);
    }
    void EndSizing(THandlePosition Handle) override
    {
        ++sizeEnds;
        TqzGrabHandles::EndSizing(Handle);
    }
    int sizeSteps = 0;
    int sizeEnds = 0;
};

QPoint centreOnForm(const TqzGrabHandle *handle)
{
    // A handle is a child of the form, so its geometry is in form coordinates and the result can
    // be used as a position in the form's window.
    return handle->geometry().center();
}

QColor pixelOf(TqzGrabHandle *handle)
{
    // Renders the handle by itself, whatever covers it on the screen. (2, 2) lies inside the 6 x 6
    // square.
    return handle->grab().toImage().pixelColor(2, 2);
}

} // namespace

class GrabHandlesTest : public QObject
{
    Q_OBJECT

private:
    // A window with a panel at (50, 50) holding the control at (20, 30).
    struct Surface
    {
        // Held by value, and the Qt parent of the panel, which in turn is the parent of the
        // control: destroying a Surface frees all three. A control deleted earlier takes itself
        // off the panel's list of children.
        QWidget form;
        QWidget *panel;
        QWidget *control;
        explicit Surface(QWidget *Control)
        {
            form.resize(400, 300);
            panel = new QWidget(&form);
            panel->setGeometry(50, 50, 200, 150);
            control = Control;
            control->setParent(panel);
            control->setGeometry(20, 30, 100, 40);
            // Shown last, so that the panel and the control become visible together with the form.
            form.show();
        }
    };

private slots:
    void handlesSitAroundTheControl_data()
    {
        // The points are in the control's own coordinates; the test adds the control's place on
        // the form.
        QTest::addColumn<bool>("border");
        QTest::addColumn<int>("position");
        QTest::addColumn<QPoint>("point");
        // A 100 x 40 control; one with a border has a client area 98 x 38.
        QTest::newRow("top-left") << false << int(hpTopLeft) << QPoint(0, 0);
        QTest::newRow("top") << false << int(hpTop) << QPoint(50, 0);
        QTest::newRow("top-right") << false << int(hpTopRight) << QPoint(100, 0);
        QTest::newRow("left") << false << int(hpLeft) << QPoint(0, 20);
        QTest::newRow("right") << false << int(hpRight) << QPoint(100, 20);
        QTest::newRow("bottom-left") << false << int(hpBottomLeft) << QPoint(0, 40);
        QTest::newRow("bottom") << false << int(hpBottom) << QPoint(50, 40);
        QTest::newRow("bottom-right") << false << int(hpBottomRight) << QPoint(100, 40);
        QTest::newRow("border top-left") << true << int(hpTopLeft) << QPoint(0, 0);
        QTest::newRow("border top") << true << int(hpTop) << QPoint(50, 0);
        // With a border, the right and bottom handles sit on the last pixel of the 98 x 38 client
        // area, 97 and 37. The middles stay at 50 and 20, half of the full 100 x 40.
        QTest::newRow("border top-right") << true << int(hpTopRight) << QPoint(97, 0);
        QTest::newRow("border right") << true << int(hpRight) << QPoint(97, 20);
        QTest::newRow("border bottom-left") << true << int(hpBottomLeft) << QPoint(0, 37);
        QTest::newRow("border bottom") << true << int(hpBottom) << QPoint(50, 37);
        QTest::newRow("border bottom-right") << true << int(hpBottomRight) << QPoint(97, 37);
    }
    void handlesSitAroundTheControl()
    {
        QFETCH(bool, border);
        QFETCH(int, position);
        QFETCH(QPoint, point);
        QWidget *control = nullptr;
        if (border) {
            auto *frame = new QFrame;
            // A plain box one pixel wide takes a pixel off each side, which turns 100 x 40 into a
            // client area of 98 x 38.
            frame->setFrameStyle(QFrame::Box | QFrame::Plain);
            frame->setLineWidth(1);
            control = frame;
        } else {
            control = new QWidget;
        }
        Surface surface(control);
        TqzGrabHandles handles(surface.control);
        TqzGrabHandle *handle = handles.Handle(THandlePosition(position));
        // The handles belong to the window, not to the panel around the control. Their positions
        // therefore start from (70, 80), the panel's (50, 50) plus the control's (20, 30);
        // bottom-right without a border lands at (167, 117).
        QCOMPARE(handle->parentWidget(), &surface.form);
        // Centred on the point: 6 x 6 with its top-left 3 pixels up and left.
        QCOMPARE(handle->geometry(), QRect(QPoint(70, 80) + point - QPoint(3, 3), QSize(6, 6)));
        QVERIFY(handle->isVisible());
        QCOMPARE(pixelOf(handle), QColor(Qt::black));
        // Unlike the handles, this rectangle is in the coordinates of the panel.
        QCOMPARE(handles.ControlRectOnParent(), QRect(20, 30, 100, 40));
    }

    void handlesOutsideTheVisibleAreaGoOffScreen()
    {
        QWidget form;
        form.resize(400, 300);
        auto *scroll = new QScrollArea(&form);
        scroll->setGeometry(10, 10, 200, 150);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto *content = new QWidget;
        content->resize(600, 400);
        scroll->setWidget(content);
        form.show();
        const int viewportWidth = scroll->viewport()->width();
        // Half of the control lies right of the view.
        auto *control = new QWidget(content);
        // The control runs from 50 pixels left of the view's right edge to 50 pixels right of it.
        // Its middle falls exactly on the edge, and the top and bottom handles there still count
        // as visible.
        control->setGeometry(viewportWidth - 50, 20, 100, 40);
        TqzGrabHandles handles(control);
        // Being at 0 or above is enough to tell these handles from the ones moved off the screen,
        // whose x is negative.
        for (THandlePosition position : {hpTopLeft, hpTop, hpLeft, hpBottomLeft, hpBottom})
            QVERIFY2(handles.Handle(position)->x() >= 0, qPrintable(QString::number(position)));
        for (THandlePosition position : {hpTopRight, hpRight, hpBottomRight})
            QCOMPARE(handles.Handle(position)->pos(), QPoint(-10003, -10003));
    }

    void draggingTopLeftPastBottomRightNormalises()
    {
        Surface surface(new QWidget);
        RecordingHandles handles(surface.control);
        // The hint is switched on before the press, as the test expects a hint window during the
        // drag.
        handles.SetShowHint(true);
        QWindow *window = surface.form.windowHandle();
        QVERIFY(QTest::qWaitForWindowExposed(window));

        QTest::mousePress(window, Qt::LeftButton, {}, centreOnForm(handles.Handle(hpTopLeft)));
        QVERIFY(handles.Sizing());
        // The handles are out of sight while a drag lasts and come back as hmBlack after the
        // release.
        QCOMPARE(handles.Mode(), hmInvisible);
        // The control's bottom-right corner is (120, 70) on the panel, (170, 120)
        // on the form; drag to (200, 140).
        QTest::mouseMove(window, QPoint(200, 140));
        QVERIFY(handles.sizeSteps > 0);
        QVERIFY(handles.HintWindow());
        // The size is the distance from the fixed corner (170, 120) to the pointer (200, 140). The
        // hint shows it as positive numbers although the dragged corner has passed the fixed one.
        QCOMPARE(handles.HintWindow()->text(), QStringLiteral("30 x 20"));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(200, 140));

        QCOMPARE(handles.sizeEnds, 1);
        QVERIFY(!handles.Sizing());
        // On the panel the pointer is at (150, 90), so left and top have moved beyond right 120
        // and bottom 70. Swapping the sides gives 120 to 150 and 70 to 90.
        QCOMPARE(surface.control->geometry(), QRect(120, 70, 30, 20));
        QCOMPARE(handles.Mode(), hmBlack);
        // The control now ends at (200, 140) on the form, so its bottom-right handle is centred
        // where the drag of the top-left one stopped.
        QCOMPARE(handles.Handle(hpBottomRight)->geometry(), QRect(197, 137, 6, 6));
        QVERIFY(!handles.HintWindow());
    }

    void sizingMovesOnlyTheSidesOfTheHandle_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QRect>("expected");
        // From (0, 0, 100, 40) with the pointer at (150, 60).
        QTest::newRow("top") << int(hpTop) << QRect(0, 40, 100, 20);
        // A right side at 150 gives a width of 150: the sides are x + width and y + height, not
        // QRect's right() and bottom(), which are one less.
        QTest::newRow("right") << int(hpRight) << QRect(0, 0, 150, 40);
        // The left side goes to 150, past the right one at 100, and the bottom to 60. Put in
        // order, the sides 100 and 150 give x 100 and width 50.
        QTest::newRow("bottom-left") << int(hpBottomLeft) << QRect(100, 0, 50, 60);
        QTest::newRow("bottom") << int(hpBottom) << QRect(0, 0, 100, 60);
    }
    void sizingMovesOnlyTheSidesOfTheHandle()
    {
        QFETCH(int, position);
        QFETCH(QRect, expected);
        SizingRect rect = SizingRect::FromRect(QRect(0, 0, 100, 40));
        rect.MoveSides(THandlePosition(position), 150, 60);
        // MoveSides may leave the left side beyond the right one or the top below the bottom, so
        // the sides are put in order before the comparison.
        QCOMPARE(rect.Normalized().ToRect(), expected);
    }

    void grayModeShowsGreyCornersAndIgnoresDrags()
    {
        Surface surface(new QWidget);
        TqzGrabHandles handles(surface.control);
        QWindow *window = surface.form.windowHandle();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        handles.SetMode(hmGray);
        for (THandlePosition position : {hpTopLeft, hpTopRight, hpBottomLeft, hpBottomRight}) {
            QVERIFY(handles.Handle(position)->isVisible());
            QVERIFY(!handles.Handle(position)->CanResize());
            QCOMPARE(pixelOf(handles.Handle(position)), QColor(0x80, 0x80, 0x80));
        }
        // Gray mode shows the corners alone; the four middle handles are hidden.
        for (THandlePosition position : {hpTop, hpLeft, hpRight, hpBottom})
            QVERIFY(!handles.Handle(position)->isVisible());

        QTest::mousePress(window, Qt::LeftButton, {}, centreOnForm(handles.Handle(hpBottomRight)));
        QVERIFY(!handles.Sizing());
        // The pointer goes on far from the handle, so a drag started by mistake would change the
        // control's geometry below.
        QTest::mouseMove(window, QPoint(300, 250));
        QTest::mouseRelease(window, Qt::LeftButton, {}, QPoint(300, 250));
        QCOMPARE(surface.control->geometry(), QRect(20, 30, 100, 40));
        QCOMPARE(handles.Mode(), hmGray);
    }

    void invisibleModeHidesEveryHandle()
    {
        Surface surface(new QWidget);
        TqzGrabHandles handles(surface.control);
        handles.SetMode(hmInvisible);
        // The positions are numbered from 0 to HandleCount - 1, so the loop reaches each handle.
        for (int i = 0; i < HandleCount; ++i)
            QVERIFY(!handles.Handle(THandlePosition(i))->isVisible());
        handles.SetMode(hmBlack);
        for (int i = 0; i < HandleCount; ++i)
            QVERIFY(handles.Handle(THandlePosition(i))->isVisible());
    }

    void handlesFollowTheControlOnReset()
    {
        Surface surface(new QWidget);
        TqzGrabHandles handles(surface.control);
        surface.control->move(40, 10);
        handles.ResetPosition();
        // The panel's 50 plus 40 less 3 gives x 87, and 50 plus 10 less 3 gives y 57.
        QCOMPARE(handles.Handle(hpTopLeft)->geometry(), QRect(87, 57, 6, 6));
    }

    void handlesOutliveNeitherTheirControlNorTheirWindow()
    {
        // On the heap, so that the window can be destroyed while the handles object lives on.
        auto surface = std::make_unique<Surface>(new QWidget);
        TqzGrabHandles handles(surface->control);
        delete surface->control;
        // Must cope with a control that is gone. The pointer in surface dangles from here on, so
        // the test asks handles.Control() instead.
        handles.ResetPosition();
        QCOMPARE(handles.Control(), nullptr);
        // The handle widgets are children of the form and die with it, after which Handle has to
        // return null.
        surface.reset();
        QCOMPARE(handles.Handle(hpTop), nullptr);
    }
};

QTEST_MAIN(GrabHandlesTest)
#include "test_GrabHandles.moc"
