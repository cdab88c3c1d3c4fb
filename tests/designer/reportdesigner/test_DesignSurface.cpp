// Mouse input goes through the window, as the window system delivers it, so
// that the pressed view holds the mouse during a drag and a handle drag's
// grab takes effect.
#define QTEST_QPA_MOUSE_HANDLING

#include "designer/formdesign/TqzGrabHandle.h"
#include "designer/reportdesigner/DesignControlView.h"
#include "designer/reportdesigner/ElementClipboard.h"
#include "designer/reportdesigner/GridSnap.h"
#include "designer/reportdesigner/MoveOutline.h"
#include "designer/reportdesigner/ReportPageView.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "designer/reportdesigner/TqzrHandles.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/ReportUnits.h"
#include "report/TqzrCustomBand.h"
#include "report/LayoutText.h"
#include "report/TqzrForm.h"
#include "report/TqzrGraph.h"
#include "report/TqzrGraphSeries.h"
#include "report/TqzrLabel.h"
#include "report/TqzrPage.h"
#include "report/TqzrPrintable.h"
#include "report/TqzrReport.h"

#include "tests/designer/reportdesigner/ReportDesignerTestBed.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QScrollArea>
#include <QTest>

#include <memory>

namespace {

// Band1 (30 mm high) holds qzrLabel1 and Label2, which overlap; Band2 below
// it holds Label3.
QStringList SurfaceLayout()
{
    // Places are in tenths of a millimetre. qzrLabel1 covers 100 to 400 across and 50 to 100 down,
    // Label2 covers 300 to 600 and 60 to 110, so they share 300 to 400 by 60 to 100, where the
    // later Label2 lies on top. The name qzrLabel1 is already the first one the designer would
    // give a new label, so new labels start at qzrLabel2. The Top values of the bands only set
    // their order.
    return PageLayout(QStringLiteral("    object Band1: TqzrBand\n      Top = 0\n      MMHeight = 300\n"
                                     "      object qzrLabel1: TqzrLabel\n        MMLeft = 100\n        MMTop = 50\n"
                                     "        MMWidth = 300\n        MMHeight = 50\n        Caption = 'One'\n      end\n"
                                     "      object Label2: TqzrLabel\n        MMLeft = 300\n        MMTop = 60\n"
                                     "        MMWidth = 300\n        MMHeight = 50\n        Caption = 'Two'\n      end\n"
                                     "    end\n"
                                     "    object Band2: TqzrBand\n      Top = 200\n      MMHeight = 200\n"
                                     "      object Label3: TqzrLabel\n        MMLeft = 100\n        MMTop = 50\n"
                                     "        MMWidth = 300\n        MMHeight = 50\n        Caption = 'Three'\n      end\n"
                                     "    end\n"));
}

// The designer window on the surface layout, shown and active, with the
// designer's notifications counted.
struct SurfaceSession
{
    // The designer gets the report and is made the active one before the form is built on it. The
    // window must be exposed before mouse events are sent, since they are aimed at places in it.
    SurfaceSession()
    {
        report.SetPage(SurfaceLayout());
        designer.SetReport(&report);
        SetActiveReportDesigner(&designer);
        form = std::make_unique<TqzrDesignForm>(&designer);
        form->resize(1100, 900);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // The handlers are wrapped only after the form has been built. Each wrapper records the
        // call and then passes it on to the handler it replaced, so the window goes on reacting as
        // usual. The wrappers hold this, so a session must not be copied or moved.
        const auto onSelect = designer.OnSelect;
        designer.OnSelect = [this, onSelect](TqzrHandles *handles) {
            selects.append(handles);
            onSelect(handles);
        };
        const auto onMove = designer.OnMove;
        designer.OnMove = [this, onMove](TqzrHandles *handles) {
            ++moves;
            onMove(handles);
        };
        const auto onResize = designer.OnResize;
        designer.OnResize = [this, onResize](TqzrHandles *handles) {
            ++resizes;
            onResize(handles);
        };
        const auto onCreate = designer.OnCreate;
        designer.OnCreate = [this, onCreate](TqzrControl *control) {
            created.append(control);
            onCreate(control);
        };
    }
    // The form is destroyed while its designer is still the active one. The active designer is
    // cleared after that, before the member itself is destroyed.
    ~SurfaceSession()
    {
        form.reset();
        SetActiveReportDesigner(nullptr);
    }

    // The surface and the elements are looked up anew on each call, so the tests can use the
    // helpers after elements were created or deleted. A name that does not exist gives null from
    // the lookups of controls, labels and bands, and some tests rely on this to show that an
    // element is gone.
    ReportPageView *surface() const { return form->findChild<ReportPageView *>(); }
    TqzrControl *control(const QString &name) const { return designer.DesignForm()->findChild<TqzrControl *>(name); }
    TqzrLabel *label(const QString &name) const { return designer.DesignForm()->findChild<TqzrLabel *>(name); }
    TqzrCustomBand *band(const QString &name) const
    {
        return designer.DesignForm()->findChild<TqzrCustomBand *>(name);
    }
    // Gives the widget that stands for an element on the surface, not the element itself. The view
    // holds pixels on the screen, while the element also keeps its place in tenths.
    DesignControlView *view(const QString &name) const { return surface()->ViewOf(control(name)); }
    // A point of a control's view (or of the page) in the window.
    QPoint at(const QString &name, QPoint point) const
    {
        // An empty name stands for the page, which has no view of its own. The result is in the
        // window's coordinates because the mouse events are sent to the window.
        QWidget *widget = name.isEmpty() ? static_cast<QWidget *>(surface()) : view(name);
        return widget->mapTo(form.get(), point);
    }
    QPoint global(const QString &name, QPoint point) const { return form->mapToGlobal(at(name, point)); }

    // The default point is 5 pixels inside the upper left corner of the view. Clicks on a band
    // need a point of their own, away from the labels and the collapse button.
    void click(const QString &name, QPoint point = QPoint(5, 5), Qt::KeyboardModifiers keys = {})
    {
        QTest::mouseClick(form.get(), Qt::LeftButton, keys, at(name, point));
    }
    // Both points are in the window's coordinates and should be worked out before the drag, as the
    // views move with it. The mouse has already reached the end point when the button is let go
    // there.
    void drag(QPoint from, QPoint to)
    {
        QTest::mousePress(form.get(), Qt::LeftButton, {}, from);
        QTest::mouseMove(form.get(), from + QPoint(1, 0));
        QTest::mouseMove(form.get(), to);
        QTest::mouseRelease(form.get(), Qt::LeftButton, {}, to);
    }
    // Keys go to the widget that has the focus, as a user's would, so what a key does depends on
    // the click or the focus change before it. Without a focus widget the window gets the key.
    void key(int key, Qt::KeyboardModifiers keys = {})
    {
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : form.get(), Qt::Key(key), keys);
    }
    // The names come in the order of selection, so comparing the list also checks which entry is
    // the first.
    QStringList selectedNames() const
    {
        QStringList names;
        for (int i = 0; i < designer.SelectedCount(); ++i)
            names.append(designer.GetSelected(i)->objectName());
        return names;
    }
    // Finds a command of the element menu by its caption without opening the menu. It gives null
    // when no entry has that exact text.
    QAction *elementMenuEntry(const QString &caption) const
    {
        for (QAction *entry : form->findChild<QMenu *>("pmElement")->actions()) {
            if (entry->text() == caption)
                return entry;
        }
        return nullptr;
    }

    TqzrReport report;
    TqzrReportDesigner designer;
    std::unique_ptr<TqzrDesignForm> form;
    // A null entry in selects means that the page was reported. A plain click counts as a move
    // too, so tests that count moves set the number back to 0 after their clicks.
    QList<TqzrHandles *> selects;
    QList<TqzrControl *> created;
    int moves = 0;
    int resizes = 0;
};

// Looks for an exact match, so a pixel softened by the drawing of text does not count, and stops
// at the first one found.
bool HasColour(const QImage &Image, const QColor &Colour)
{
    for (int y = 0; y < Image.height(); ++y) {
        for (int x = 0; x < Image.width(); ++x) {
            if (Image.pixelColor(x, y) == Colour)
                return true;
        }
    }
    return false;
}

} // namespace

// Most tests send mouse and key events to the window and then compare the three places where the
// result shows: the stored tenths of the element, its place in pixels and the geometry of its
// view. A change that updates one of them and not the others is caught this way.
class TestDesignSurface : public QObject
{
    Q_OBJECT

private slots:
    void everyBandAndElementHasAViewAtItsPlace()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        // The bands start 100 tenths, that is one centimetre, from the edges of the page.
        const int margin = MMToScreen(100);
        // Bands stack between the margins in their Top order, each as high
        // as its tenths say; their Top follows.
        QCOMPARE(session.view("Band1")->geometry(),
                 QRect(margin, margin, session.surface()->width() - 2 * margin, MMToScreen(300)));
        // The layout gives Band2 a Top of 200, yet it starts where the 300 tenths of Band1 end.
        // The stored value decides its place in the order only.
        QCOMPARE(session.view("Band2")->geometry().top(), margin + MMToScreen(300));
        QCOMPARE(session.band("Band2")->Top(), margin + MMToScreen(300));
        QCOMPARE(session.view("qzrLabel1")->parentWidget(), session.view("Band1"));
        QCOMPARE(session.view("qzrLabel1")->geometry(),
                 QRect(MMToScreen(100), MMToScreen(50), MMToScreen(300), MMToScreen(50)));
        // The page is drawn by the surface itself, so asking for its view gives null.
        QVERIFY(!session.surface()->ViewOf(session.surface()->Page()));
        QCOMPARE(session.view("qzrLabel1")->toolTip(), QString("qzrLabel1"));
    }

    void showingTheDesignKeepsTheStoredTenths()
    {
        ReportDesignerTestBed bed;
        TqzrReport report;
        // Sizes such as 301, 7 and 503 could come back changed if they were turned into pixels and
        // back while the window is shown. The height of 0 checks that an empty size is not
        // replaced either.
        report.SetPage(PageLayout(
            QStringLiteral("    object Band1: TqzrBand\n      MMHeight = 301\n"
                           "      object Line1: TqzrShape\n        MMLeft = 101\n        MMTop = 7\n"
                           "        MMWidth = 503\n        MMHeight = 0\n      end\n    end\n")));
        TqzrReportDesigner designer;
        designer.SetReport(&report);
        SetActiveReportDesigner(&designer);
        {
            // The inner block destroys the form before the active designer is cleared below it,
            // the same order that SurfaceSession keeps.
            TqzrDesignForm form(&designer);
            form.show();
            QVERIFY(QTest::qWaitForWindowExposed(&form));
            // Lets the events still waiting after the window appears take effect, so the check
            // covers whatever they do to the elements.
            QCoreApplication::processEvents();
            auto *band = designer.DesignForm()->findChild<TqzrCustomBand *>("Band1");
            auto *line = designer.DesignForm()->findChild<TqzrPrintable *>("Line1");
            QCOMPARE(band->MMHeight(), 301);
            QCOMPARE(QList<int>({line->MMLeft(), line->MMTop(), line->MMWidth(), line->MMHeight()}),
                     QList<int>({101, 7, 503, 0}));
            QVERIFY(!designer.IsModified());
        }
        SetActiveReportDesigner(nullptr);
    }

    void theViewsPaintTheDesignViews()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        // The label draws its caption in black.
        QVERIFY(HasColour(session.view("qzrLabel1")->grab().toImage(), Qt::black));
        // The band's collapse button shows its minus sign in black: the
        // middle of its 15-pixel square 20 pixels from the right edge.
        const QImage band = session.view("Band1")->grab().toImage();
        QCOMPARE(band.pixelColor(band.width() - 13, 13), QColor(Qt::black));
    }

    void aPaletteClassIsCreatedWhereTheBandIsClicked()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        session.designer.SetSnapToGrid(true);
        // The palette's actions carry the class name as their object name. Triggering one only
        // arms the designer: the element is made by the next click.
        session.form->findChild<QAction *>("TqzrLabel")->trigger();
        QCOMPARE(session.designer.GetCreateClass(), QString("TqzrLabel"));
        QVERIFY(!session.form->acSelect->isChecked());

        // Neither number is a multiple of 8 (213 is 26 * 8 + 5 and 61 is 7 * 8 + 5), so a snap to
        // the grid would show in the place checked below.
        session.click("Band2", QPoint(213, 61));

        // qzrLabel1 is taken by the layout, so the new label gets the next number. The element
        // called Label2 does not count, since its name is a different one.
        TqzrLabel *made = session.label("qzrLabel2");
        QVERIFY(made);
        QCOMPARE(made->parent(), session.band("Band2"));
        // The element goes where the band was clicked: the grid governs
        // moves and sizing only.
        QCOMPARE(QPoint(made->Left(), made->Top()), QPoint(213, 61));
        QCOMPARE(made->MMLeft(), ScreenToMM(213));
        QCOMPARE(session.created, QList<TqzrControl *>{made});
        QCOMPARE(session.selectedNames(), QStringList{"qzrLabel2"});
        // After one element the designer is back in selection mode with no class set, so a second
        // click would not make another label.
        QVERIFY(session.form->acSelect->isChecked());
        QVERIFY(session.designer.GetCreateClass().isEmpty());
        QVERIFY(session.designer.IsModified());
        QVERIFY(session.view("qzrLabel2"));
        QCOMPARE(session.view("qzrLabel2")->parentWidget(), session.view("Band2"));
    }

    void anElementOutsideABandIsRefused()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        session.designer.SetCreateClass("TqzrLabel");
        // Below the bands, on the page itself.
        session.click(QString(), QPoint(200, 600));
        // The element is named after it is put in place, so the message
        // has no name yet.
        QCOMPARE(bed.MessageTexts(), QStringList{"Control  is not on a band."});
        // A refused element leaves no trace: it is not in the design, the creation handler was not
        // called and the report does not count as changed.
        QVERIFY(!session.control("qzrLabel2"));
        QVERIFY(session.created.isEmpty());
        QVERIFY(!session.designer.IsModified());
    }

    void aBandIsCreatedOnThePage()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        session.designer.SetCreateClass("TqzrBand");
        // The same point on the page at which a label is refused, but a band is allowed to stand
        // directly on the page.
        session.click(QString(), QPoint(200, 600));
        TqzrCustomBand *made = session.band("qzrBand1");
        QVERIFY(made);
        QCOMPARE(made->parent(), session.surface()->Page());
        // It lands below the other bands, 100 pixels high.
        QCOMPARE(made->Height(), 100);
        // The bottom of a QRect is its last pixel, one less than top plus height, so the next band
        // starts at bottom plus 1.
        QCOMPARE(session.view("qzrBand1")->geometry().top(), session.view("Band2")->geometry().bottom() + 1);
        QCOMPARE(session.selectedNames(), QStringList{"qzrBand1"});
    }

    void clickSelectsAndShiftClickToggles()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        session.click("qzrLabel1");
        QCOMPARE(session.selectedNames(), QStringList{"qzrLabel1"});
        QCOMPARE(session.selects.last(), session.designer.SelectedHandles(0));
        // The handles are attached to the view on the surface and not to the report element behind
        // it.
        QCOMPARE(session.designer.SelectedHandles(0)->Control(), session.view("qzrLabel1"));
        // With Shift a click adds an element that is not selected and removes one that is. The
        // elements need not share a band: Label3 lies in Band2.
        session.click("Label3", QPoint(5, 5), Qt::ShiftModifier);
        QCOMPARE(session.selectedNames(), (QStringList{"qzrLabel1", "Label3"}));
        session.click("qzrLabel1", QPoint(5, 5), Qt::ShiftModifier);
        QCOMPARE(session.selectedNames(), QStringList{"Label3"});
        // Without Shift the selection is cleared first.
        session.click("Label3");
        QCOMPARE(session.selectedNames(), QStringList{"Label3"});
        session.click("Band1", QPoint(400, 90));
        QCOMPARE(session.selectedNames(), QStringList{"Band1"});
        // The page is reported, never an entry.
        session.selects.clear();
        session.click(QString(), QPoint(200, 600));
        QCOMPARE(session.designer.SelectedCount(), 0);
        // Exactly one report is expected for the click, and it carries null because the page has
        // no handles.
        QCOMPARE(session.selects, QList<TqzrHandles *>{nullptr});
        QVERIFY(!session.designer.IsModified());
    }

    void theCollapseButtonTogglesWithoutSelecting()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        DesignControlView *band = session.view("Band1");
        // The point lies 12 pixels from the right and upper edges, inside the collapse button.
        session.click("Band1", QPoint(band->width() - 12, 12));
        QVERIFY(session.band("Band1")->Collapsed());
        QCOMPARE(band->height(), TqzrCustomBand::CollapsedHeight);
        // The bands are stacked anew after the collapse, so Band2 moves up to close the gap.
        QCOMPARE(session.view("Band2")->geometry().top(), band->geometry().bottom() + 1);
        QCOMPARE(session.designer.SelectedCount(), 0);
    }

    void aDragMovesThePressedElement_data()
    {
        // The distance of 17 by 9 is no multiple of the grid's 8 pixels, so the free and the
        // snapped drag end in different places. The distance of 0 checks a drag that changes
        // nothing.
        QTest::addColumn<bool>("snap");
        QTest::addColumn<QPoint>("distance");
        QTest::newRow("free") << false << QPoint(17, 9);
        QTest::newRow("on the grid") << true << QPoint(17, 9);
        QTest::newRow("back where it began") << false << QPoint(0, 0);
    }
    void aDragMovesThePressedElement()
    {
        QFETCH(bool, snap);
        QFETCH(QPoint, distance);
        ReportDesignerTestBed bed;
        SurfaceSession session;
        session.designer.SetSnapToGrid(snap);
        // Another label is selected first, so the press on qzrLabel1 has to replace an existing
        // selection. This click also gives the one move that is checked further down.
        session.click("Label3");
        const QPoint one(session.label("qzrLabel1")->Left(), session.label("qzrLabel1")->Top());
        const QPoint from = session.at("qzrLabel1", QPoint(10, 6));
        const QPoint to = from + distance;
        // On the grid, the start and the end are each snapped in screen coordinates and then
        // subtracted. A drag of 17 pixels therefore gives 16 when it goes from 13 to 30, but 24
        // when it goes from 15 to 32, so the expected value depends on where the window stands.
        QPoint expected = distance;
        if (snap)
            expected = SnapToGridPoint(session.form->mapToGlobal(to), 8, 8)
                - SnapToGridPoint(session.form->mapToGlobal(from), 8, 8);

        // A plain click is a move that ends where it began.
        QCOMPARE(session.moves, 1);
        QVERIFY(!session.designer.IsModified());
        session.moves = 0;
        QTest::mousePress(session.form.get(), Qt::LeftButton, {}, from);
        // A press without Shift selects the pressed element alone.
        QCOMPARE(session.selectedNames(), QStringList{"qzrLabel1"});
        QCOMPARE(session.designer.GetState(), fdsMoving);
        QCOMPARE(session.designer.SelectedHandles(0)->Mode(), hmInvisible);
        QTest::mouseMove(session.form.get(), to);
        // The outline follows the mouse over the band; the element waits.
        auto *outline = session.view("Band1")->findChild<MoveOutline *>();
        // The outline is a child of the band's view that exists only during the drag. Its
        // rectangles are in the band's coordinates, like the geometry of the label's view they are
        // compared with.
        QVERIFY(outline);
        QCOMPARE(outline->Outlines(), QList<QRect>{session.view("qzrLabel1")->geometry().translated(expected)});
        QCOMPARE(QPoint(session.label("qzrLabel1")->Left(), session.label("qzrLabel1")->Top()), one);
        QTest::mouseRelease(session.form.get(), Qt::LeftButton, {}, to);

        QCOMPARE(session.designer.GetState(), fdsNone);
        QVERIFY(!session.view("Band1")->findChild<MoveOutline *>());
        QCOMPARE(QPoint(session.label("qzrLabel1")->Left(), session.label("qzrLabel1")->Top()), one + expected);
        // When nothing moved, the stored 100 tenths must stay exactly as they were. After a real
        // move they are worked out from the new place in pixels.
        QCOMPARE(session.label("qzrLabel1")->MMLeft(), expected.isNull() ? 100 : ScreenToMM(one.x() + expected.x()));
        QCOMPARE(session.view("qzrLabel1")->pos(), one + expected);
        QCOMPARE(session.moves, 1);
        QCOMPARE(session.designer.SelectedHandles(0)->Mode(), hmBlack);
        // A drag that ends where it began still reports a move but does not mark the report as
        // changed.
        QCOMPARE(session.designer.IsModified(), !expected.isNull());
    }

    void theWholeSelectionMovesByOneOffset()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        session.click("Label3");
        session.click("qzrLabel1", QPoint(5, 5), Qt::ShiftModifier);
        const QPoint one(session.label("qzrLabel1")->Left(), session.label("qzrLabel1")->Top());
        const QPoint three(session.label("Label3")->Left(), session.label("Label3")->Top());
        const QPoint start = session.global("qzrLabel1", QPoint(10, 6));
        session.moves = 0;
        // This test calls the designer directly and has to keep the order of a real drag. The
        // mouse point is set before StartMove, which takes it as the origin, and again before
        // DrawMove and EndMove, so the offset is 30 by 12.
        session.designer.SetMousePoint(start);
        session.designer.StartMove(session.control("qzrLabel1"));
        session.designer.SetMousePoint(start + QPoint(30, 12));
        session.designer.DrawMove();
        session.designer.EndMove();
        // Whatever their band.
        QCOMPARE(QPoint(session.label("qzrLabel1")->Left(), session.label("qzrLabel1")->Top()), one + QPoint(30, 12));
        QCOMPARE(QPoint(session.label("Label3")->Left(), session.label("Label3")->Top()), three + QPoint(30, 12));
        // The move is reported once for each selected element, not once for the drag.
        QCOMPARE(session.moves, 2);
    }

    void gridMovesGoInWholeSteps()
    {
        // From screen x = 13 to x = 30 with grid 8: from 8 to 24.
        QCOMPARE(SnapToGridPoint(QPoint(30, 0), 8, 8) - SnapToGridPoint(QPoint(13, 0), 8, 8), QPoint(16, 0));
        // Negative values are cut towards zero: -5 on a grid of 4 gives -4 and not -8. The two
        // directions have grids of their own, and 7 on a grid of 16 gives 0.
        QCOMPARE(SnapToGridPoint(QPoint(-5, 7), 4, 16), QPoint(-4, 0));
    }

    void aBandDraggedBelowAnotherGoesAfterIt()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        session.click("Band1", QPoint(400, 90));
        // The distance from the top of Band1 to the bottom of Band2, and 4 pixels more. Dragged
        // this far, the top of Band1 ends below Band2, and the stacking then puts it second.
        const int below = session.view("Band2")->geometry().bottom() - session.view("Band1")->geometry().top() + 4;
        session.drag(session.at("Band1", QPoint(400, 90)), session.at("Band1", QPoint(400, 90 + below)));
        const int margin = MMToScreen(100);
        // Where the drag let go does not matter beyond the order. Band2 now starts at the margin,
        // and Band1 follows directly after the 200 tenths of Band2.
        QCOMPARE(session.view("Band2")->geometry().top(), margin);
        QCOMPARE(session.view("Band1")->geometry().top(), margin + MMToScreen(200));
        QCOMPARE(session.band("Band1")->Top(), margin + MMToScreen(200));
        QVERIFY(session.designer.IsModified());
    }

    void draggingAHandleResizes_data()
    {
        QTest::addColumn<bool>("snap");
        QTest::newRow("free") << false;
        QTest::newRow("on the grid") << true;
    }
    void draggingAHandleResizes()
    {
        QFETCH(bool, snap);
        ReportDesignerTestBed bed;
        SurfaceSession session;
        session.designer.SetSnapToGrid(snap);
        session.click("qzrLabel1");
        TqzrLabel *label = session.label("qzrLabel1");
        const QRect before(label->Left(), label->Top(), label->Width(), label->Height());
        // The geometry of a handle is in the window's coordinates, so its centre can be used for
        // the mouse events without mapping.
        TqzGrabHandle *corner = session.designer.SelectedHandles(0)->Handle(hpBottomRight);
        const QPoint from = corner->geometry().center();
        const QPoint to = from + QPoint(41, 23);
        QTest::mousePress(session.form.get(), Qt::LeftButton, {}, from);
        QVERIFY(session.designer.SelectedHandles(0)->Sizing());
        QTest::mouseMove(session.form.get(), to);
        QTest::mouseRelease(session.form.get(), Qt::LeftButton, {}, to);

        // bottomRight is the last pixel inside the label, so one is added in each direction to
        // reach the corner where the size ends.
        const QPoint screenCorner = session.view("Band1")->mapToGlobal(before.bottomRight() + QPoint(1, 1));
        QPoint end = session.form->mapToGlobal(to);
        if (snap)
            end = SnapToGridPoint(end, 8, 8);
        // The size grows by the way from the old corner to the point where the mouse ends. On the
        // grid the end point itself is snapped, so the corner lands on a grid line of the screen,
        // whatever the size was before.
        const QSize expected = before.size() + QSize(end.x() - screenCorner.x(), end.y() - screenCorner.y());
        QCOMPARE(QSize(label->Width(), label->Height()), expected);
        QCOMPARE(QPoint(label->Left(), label->Top()), before.topLeft());
        QCOMPARE(label->MMWidth(), ScreenToMM(expected.width()));
        QCOMPARE(session.view("qzrLabel1")->size(), expected);
        QCOMPARE(session.resizes, 1);
        QCOMPARE(session.designer.GetState(), fdsNone);
        QVERIFY(session.designer.IsModified());
        // The handle sits 3 pixels up and left of the corner it marks, and it has to follow the
        // label to its new size.
        QCOMPARE(session.designer.SelectedHandles(0)->Handle(hpBottomRight)->geometry().topLeft() + QPoint(3, 3),
                 session.view("qzrLabel1")->mapTo(session.form.get(), QPoint(expected.width(), expected.height())));
    }

    void copyAndPasteGiveNewNames()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        TqzrLabel *original = session.label("qzrLabel1");
        session.click("qzrLabel1");
        // The copy and paste keys act on the elements only while the focus is in the page's scroll
        // area, so this is checked before the first key is sent.
        QVERIFY(session.form->findChild<QScrollArea *>("sbPage")->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == session.form->findChild<QScrollArea *>("sbPage"));
        session.key(Qt::Key_C, Qt::ControlModifier);
        QVERIFY(QApplication::clipboard()->text().startsWith("object qzrLabel1: TqzrLabel"));

        // Into the selected band: 20 pixels right of and below the original.
        session.click("Band1", QPoint(400, 90));
        session.key(Qt::Key_V, Qt::ControlModifier);
        TqzrLabel *second = session.label("qzrLabel2");
        QVERIFY(second);
        QCOMPARE(second->parent(), session.band("Band1"));
        // The offset keeps the copy from covering the original, which lies in the same band.
        QCOMPARE(QPoint(second->Left(), second->Top()), QPoint(original->Left(), original->Top()) + QPoint(20, 20));
        QCOMPARE(second->Caption(), QString("One"));
        QCOMPARE(session.selectedNames(), QStringList{"qzrLabel2"});
        QVERIFY(session.view("qzrLabel2"));
        QVERIFY(session.designer.IsModified());

        // With a label selected the page takes the copy.
        session.key(Qt::Key_V, Qt::ControlModifier);
        // The offset is counted from the place stored in the copied text, so this second paste
        // also lands 20 pixels from the original and not 40.
        TqzrLabel *third = session.label("qzrLabel3");
        QVERIFY(third);
        QCOMPARE(third->parent(), session.surface()->Page());
        QCOMPARE(QPoint(third->Left(), third->Top()), QPoint(original->Left(), original->Top()) + QPoint(20, 20));
        // The component lists know the pasted controls.
        QVERIFY(session.form->ComponentBox()->findText("qzrLabel3: TqzrLabel") >= 0);
    }

    void aBandIsCopiedWithItsElementsNested()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        session.click("Band1", QPoint(400, 90));
        // Label3 is in Band2, so it does not share the page as its parent with Band1, the first
        // entry. It is dropped from the selection when the copy is made.
        session.click("Label3", QPoint(5, 5), Qt::ShiftModifier);
        session.form->acCopy->trigger();
        // The copy keeps the entries with the first entry's parent.
        QCOMPARE(session.selectedNames(), QStringList{"Band1"});
        const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.first(), QString("object Band1: TqzrBand"));
        QVERIFY(lines.contains("  object qzrLabel1: TqzrLabel"));
        QVERIFY(lines.contains("  object Label2: TqzrLabel"));
        // Only the band starts at the left edge. The labels inside it are indented by two blanks,
        // so one match means that the text holds a single outer block.
        QCOMPARE(lines.filter(QRegularExpression("^object ")).size(), 1);
        QCOMPARE(lines.last(), QString("end"));

        // With the page selected, the page takes the copy.
        session.click(QString(), QPoint(200, 600));
        session.form->acPaste->trigger();
        TqzrCustomBand *copy = session.band("qzrBand1");
        QVERIFY(copy);
        QCOMPARE(copy->parent(), session.surface()->Page());
        QStringList children;
        for (TqzrControl *child : copy->Controls())
            children.append(child->objectName());
        // Both labels get new names, as qzrLabel1 and Label2 are still in the design. The free
        // numbers are given out in the order of the elements.
        QCOMPARE(children, (QStringList{"qzrLabel2", "qzrLabel3"}));
        QCOMPARE(session.view("qzrLabel2")->parentWidget(), session.view("qzrBand1"));
    }

    void severalElementsPasteTogether()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        session.click("qzrLabel1");
        session.click("Label2", QPoint(60, 5), Qt::ShiftModifier);
        session.form->acCopy->trigger();
        // With the multiline option the pattern matches at the start of every line and not just at
        // the start of the text, so this counts the outer blocks.
        QCOMPARE(QApplication::clipboard()->text().count(QRegularExpression("^object ", QRegularExpression::MultilineOption)), 2);
        session.click("Band2", QPoint(400, 60));
        session.form->acPaste->trigger();
        QStringList children;
        for (TqzrControl *child : session.band("Band2")->Controls())
            children.append(child->objectName());
        // A name the design holds is replaced by the class's next free name.
        QCOMPARE(children, (QStringList{"Label3", "qzrLabel2", "qzrLabel3"}));
        QCOMPARE(session.label("qzrLabel3")->Caption(), QString("Two"));
        // Of the elements pasted together, the first one alone is selected afterwards.
        QCOMPARE(session.selectedNames(), QStringList{"qzrLabel2"});
    }

    void collectionsInsideABlockPasteWhole()
    {
        ReportDesignerTestBed bed;
        TqzrReport report;
        TqzrReportDesigner designer;
        designer.SetReport(&report);
        TqzrForm *form = designer.CreateDesignForm();
        // The items of the Series collection have an end line each, and the last of them closes
        // the collection as well. The reader must not take one of these for the end of the graph,
        // or the block would be cut short.
        LoadLayoutText(form, PageLayout(QStringLiteral(
                                 "    object Band1: TqzrBand\n      MMHeight = 300\n"
                                 "      object Graph1: TqzrGraph\n        Series = <\n          item\n"
                                 "            Name = 'S1'\n          end\n          item\n"
                                 "            Name = 'S2'\n          end>\n      end\n    end\n")));
        auto *graph = form->findChild<TqzrGraph *>("Graph1");
        // The same graph is given twice, so the text holds two equal blocks, and a first block
        // that was read wrongly would spoil the second.
        const QString text = ElementsText({graph, graph}).join(u'\n');
        QList<TqzrControl *> read;
        // The last but one argument is the offset in pixels for the new elements, and the created
        // controls are added to the list. Neither a window nor the clipboard is needed for this.
        ReadElements(text, graph->ParentControl(), form, 20, read);
        QCOMPARE(read.size(), 2);
        QCOMPARE(read[0]->objectName(), QString("qzrGraph1"));
        QCOMPARE(read[1]->objectName(), QString("qzrGraph2"));
        QCOMPARE(static_cast<TqzrGraph *>(read[1])->Series()->count(), 2);
        QCOMPARE(static_cast<TqzrGraph *>(read[1])->Left(), graph->Left() + 20);
    }

    void pastingWhatIsNotComponentTextFails()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        const int components = session.designer.DesignForm()->findChildren<TqzrControl *>().size();
        session.click("Band1", QPoint(400, 90));
        QApplication::clipboard()->setText(
            "object Extra: TqzrLabel\n  Caption = 'Kept'\nend\nthis is not a layout\n");
        session.form->acPaste->trigger();
        QCOMPARE(bed.MessageTexts().size(), 1);
        QVERIFY(bed.MessageTexts().first().contains("Line 4"));
        // The block read before the fault stays.
        QVERIFY(session.label("Extra"));
        // Exactly one control more: the good block was added and nothing was made of the line
        // after it. The name Extra was free, so it is kept.
        QCOMPARE(session.designer.DesignForm()->findChildren<TqzrControl *>().size(), components + 1);
        QCOMPARE(session.selectedNames(), QStringList{"Extra"});
    }

    void deleteAndCutRemoveTheSelection()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        // A QPointer turns null when its object is destroyed, so the check below proves that the
        // label was deleted and not just taken out of the band.
        QPointer<TqzrControl> label = session.control("Label2");
        session.click("Label2");
        // Drops the report made by the click, so that the list shows only what the deletion
        // reports: one null, for an empty selection.
        session.selects.clear();
        session.key(Qt::Key_Delete);
        QVERIFY(!label);
        QVERIFY(!session.view("Label2"));
        QCOMPARE(session.designer.SelectedCount(), 0);
        QCOMPARE(session.selects, QList<TqzrHandles *>{nullptr});
        QVERIFY(session.designer.IsModified());
        QCOMPARE(session.form->ComponentBox()->findText("Label2: TqzrLabel"), -1);

        QPointer<TqzrControl> band = session.control("Band2");
        QPointer<TqzrControl> inside = session.control("Label3");
        session.click("Band2", QPoint(400, 60));
        // Cutting the band also destroys the label inside it, which was not selected itself.
        session.key(Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!band);
        QVERIFY(!inside);
        QVERIFY(QApplication::clipboard()->text().startsWith("object Band2: TqzrBand"));
    }

    void theClipboardCommandsFollowTheFocus()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        session.click("Label2");
        // In the code editor they work on its text.
        QWidget *editor = session.designer.CodeEditor();
        editor->setFocus();
        QApplication::clipboard()->setText("unchanged");
        // Label2 is still selected on the surface at this point, so it would be deleted if the
        // command looked at the selection and not at the focus.
        session.form->acDelete->trigger();
        QVERIFY(session.control("Label2"));
        // On another control they do nothing.
        session.form->ComponentBox()->setFocus();
        session.form->acCopy->trigger();
        session.form->acDelete->trigger();
        QVERIFY(session.control("Label2"));
        // The text set above is still there, so the copy did nothing while the focus was in the
        // component box.
        QCOMPARE(QApplication::clipboard()->text(), QString("unchanged"));
    }

    void bringToFrontAndSendToBack()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        TqzrCustomBand *band = session.band("Band1");
        // The labels overlap at this point of the band.
        const QPoint overlap(MMToScreen(350), MMToScreen(80));
        QCOMPARE(session.view("Band1")->childAt(overlap), session.view("Label2"));
        session.click("qzrLabel1");
        QVERIFY(!session.designer.IsModified());
        session.elementMenuEntry("Bring To Front")->trigger();
        // The last control of a band is the one in front and the first is at the back, and the
        // stacking of the views has to agree with that order.
        QCOMPARE(band->Controls().last()->objectName(), QString("qzrLabel1"));
        // The order is part of the saved layout.
        QVERIFY(session.designer.IsModified());
        QCOMPARE(session.view("Band1")->childAt(overlap), session.view("qzrLabel1"));
        session.elementMenuEntry("Send To Back")->trigger();
        QCOMPARE(band->Controls().first()->objectName(), QString("qzrLabel1"));
        QCOMPARE(session.view("Band1")->childAt(overlap), session.view("Label2"));
        // A band is not an element: nothing changes.
        session.click("Band1", QPoint(400, 90));
        session.elementMenuEntry("Bring To Front")->trigger();
        // Band1 is the first of the page's bands. If the command worked on bands, it would now be
        // the last.
        QCOMPARE(session.surface()->Page()->Controls().first()->objectName(), QString("Band1"));
    }

    void theContextMenuGoesToTheDesigner()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        int popups = 0;
        // Takes the place of the handler that was set before, so the request is only counted and
        // what that handler did is not run.
        session.designer.OnPopup = [&](QObject *sender) {
            QCOMPARE(sender, &session.designer);
            ++popups;
        };
        // The event is sent straight to the view and carries the point twice, in the view's own
        // coordinates and on the screen.
        QContextMenuEvent request(QContextMenuEvent::Mouse, QPoint(5, 5), session.global("Label2", QPoint(5, 5)));
        QApplication::sendEvent(session.view("Label2"), &request);
        QCOMPARE(popups, 1);
    }

    void keysMoveSizeAndClimb()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        TqzrLabel *label = session.label("qzrLabel1");
        session.click("qzrLabel1");
        session.click("Label3", QPoint(5, 5), Qt::ShiftModifier);
        // Ctrl+arrow keeps the entries with the first entry's parent.
        session.key(Qt::Key_Right, Qt::ControlModifier);
        QCOMPARE(session.selectedNames(), QStringList{"qzrLabel1"});
        // Each key press changes one stored tenth, here from 100 to 101, and not one pixel. Ctrl
        // with an arrow moves, Shift with an arrow sizes, and down and left then mean higher and
        // narrower.
        QCOMPARE(label->MMLeft(), 101);
        session.key(Qt::Key_Up, Qt::ControlModifier);
        QCOMPARE(label->MMTop(), 49);
        session.key(Qt::Key_Down, Qt::ShiftModifier);
        QCOMPARE(label->MMHeight(), 51);
        session.key(Qt::Key_Left, Qt::ShiftModifier);
        QCOMPARE(label->MMWidth(), 299);
        // Label3 was dropped from the selection at the first key, so it has not moved.
        QCOMPARE(session.label("Label3")->MMLeft(), 100);
        QCOMPARE(session.view("qzrLabel1")->width(), MMToScreen(299));
        QVERIFY(session.designer.IsModified());

        // Esc climbs: the band, then the page.
        session.key(Qt::Key_Escape);
        QCOMPARE(session.selectedNames(), QStringList{"Band1"});
        session.key(Qt::Key_Escape);
        // The page is never an entry of the selection, so reaching it shows as a count of 0. Esc
        // does not close the window on the way.
        QCOMPARE(session.designer.SelectedCount(), 0);
        QVERIFY(session.form->isVisible());

        // A band is neither moved nor sized by keys.
        session.click("Band1", QPoint(400, 90));
        const int top = session.band("Band1")->Top();
        // The band is selected alone, so the unchanged Top is due to its being a band and not to
        // another entry taking the key.
        session.key(Qt::Key_Down, Qt::ControlModifier);
        QCOMPARE(session.band("Band1")->Top(), top);
    }

    void escWithSeveralSelectedSelectsThePage()
    {
        ReportDesignerTestBed bed;
        SurfaceSession session;
        session.click("qzrLabel1");
        session.click("Label2", QPoint(60, 5), Qt::ShiftModifier);
        QCOMPARE(session.designer.SelectedCount(), 2);
        // With one element selected Esc would go to its band first. With two it goes straight to
        // the page, although both labels are in the same band.
        session.key(Qt::Key_Escape);
        QCOMPARE(session.designer.SelectedCount(), 0);
    }
};

// As the test class with its Q_OBJECT is declared in this source file, the output of moc is
// included after it.
QTEST_MAIN(TestDesignSurface)
#include "test_DesignSurface.moc"
