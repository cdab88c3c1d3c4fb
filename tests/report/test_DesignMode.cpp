/*
 * Sends made-up mouse events to the DesignMouse handlers of a report page and a band and checks
 * what they ask of the active designer. The fixture registers a recording designer through
 * SetActiveReportDesigner and removes it after each test; the handlers are not given it as an
 * argument. The recorder answers questions about state and pending class from plain fields, so a
 * test sets those first, then calls a handler and then compares the recorded calls, whose order
 * counts.
 */
#include "report/TqzrBand.h"
#include "report/TqzrDesigner.h"
#include "report/TqzrPage.h"

#include <gtest/gtest.h>

namespace {

// A designer that writes down what the layout controls ask of it.
class FakeDesigner : public TqzrDesigner
{
public:
    void CreateControl(TqzrControl *AParent, int X, int Y) override
    {
        calls << QStringLiteral("CreateControl %1 %2 %3").arg(AParent->objectName()).arg(X).arg(Y);
    }
    void SelectControl(TqzrControl *AControl) override { calls << QStringLiteral("SelectControl ") + AControl->objectName(); }
    void DeselectAll() override { calls << QStringLiteral("DeselectAll"); }
    void StartMove(TqzrControl *c) override { calls << QStringLiteral("StartMove ") + c->objectName(); }
    void DrawMove() override { calls << QStringLiteral("DrawMove"); }
    void EndMove() override { calls << QStringLiteral("EndMove"); }
    void RepositionHandles() override { calls << QStringLiteral("RepositionHandles"); }
    void Popup(TqzrControl *c) override { calls << QStringLiteral("Popup ") + c->objectName(); }
    // The two questions are not recorded, so a handler may ask them as often as it likes without
    // changing the expected lists.
    TqzrDesignerState GetState() override { return state; }
    QString GetCreateClass() override { return createClass; }

    // One entry a call in the order of arrival: the method name, then object name and numbers
    // where it has them, such as "CreateControl Band1 7 8".
    QStringList calls;
    TqzrDesignerState state = fdsNone;
    QString createClass;
};

class DesignMode : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The object names go into the recorded strings, so the expected lists depend on them.
        page.setObjectName(QStringLiteral("Page1"));
        band->setObjectName(QStringLiteral("Band1"));
        SetActiveReportDesigner(&designer);
    }
    // The designer dies with the fixture, so its address must not stay registered after the test.
    void TearDown() override { SetActiveReportDesigner(nullptr); }

    FakeDesigner designer;
    TqzrPage page;
    // Must stay below page: members are initialised in the order of declaration, and the band's
    // constructor takes the page.
    TqzrBand *band = new TqzrBand(&page);
};

} // namespace

TEST_F(DesignMode, WithoutADesignerTheControlsIgnoreTheMouse)
{
    SetActiveReportDesigner(nullptr);
    DesignMouse::PageMouseDown(&page, 10, 10);
    // Counted from the right edge as in the collapse test below, the button of a 520-pixel band
    // starts at x 500, so this press would toggle the band if a designer were active.
    DesignMouse::BandMouseDown(band, ssLeft, 500, 10, 520);
    DesignMouse::BandMouseUp(band);
    DesignMouse::PageMoved(&page);
    EXPECT_TRUE(designer.calls.isEmpty());
    EXPECT_FALSE(band->Collapsed());
}

TEST_F(DesignMode, MousePressesFollowTheDesignersState)
{
    struct Case
    {
        const char *name;
        QString createClass;
        TqzrDesignerState state;
        std::function<void(TqzrPage *, TqzrBand *)> act;
        QStringList calls;
    };
    // The rows share one band, so their presses keep clear of the collapse button: x 7 is far to
    // its left, and y 30 is below it.
    const QList<Case> cases{
        {"page click selects the page", "", fdsNone, [](TqzrPage *p, TqzrBand *) { DesignMouse::PageMouseDown(p, 3, 4); },
         {"DeselectAll", "SelectControl Page1"}},
        {"page click with a pending class creates it on the page", "TqzrLabel", fdsCreating,
         [](TqzrPage *p, TqzrBand *) { DesignMouse::PageMouseDown(p, 3, 4); }, {"CreateControl Page1 3 4"}},
        {"band click with a pending class creates it in the band", "TqzrLabel", fdsCreating,
         [](TqzrPage *, TqzrBand *b) { DesignMouse::BandMouseDown(b, ssLeft, 7, 8, 600); },
         {"CreateControl Band1 7 8"}},
        {"left click selects and starts the move", "", fdsNone,
         [](TqzrPage *, TqzrBand *b) { DesignMouse::BandMouseDown(b, ssLeft, 7, 30, 600); },
         {"DeselectAll", "SelectControl Band1", "StartMove Band1"}},
        {"shift click adds to the selection without a move", "", fdsNone,
         [](TqzrPage *, TqzrBand *b) { DesignMouse::BandMouseDown(b, TShiftState(ssShift) | ssLeft, 7, 30, 600); },
         {"SelectControl Band1"}},
        {"right click selects without a move", "", fdsNone,
         [](TqzrPage *, TqzrBand *b) { DesignMouse::BandMouseDown(b, ssRight, 7, 30, 600); },
         {"DeselectAll", "SelectControl Band1"}},
        {"moving: band move and release", "", fdsMoving,
         [](TqzrPage *, TqzrBand *b) {
             DesignMouse::BandMouseMove(b);
             DesignMouse::BandMouseUp(b);
         },
         {"DrawMove", "EndMove"}},
        {"not moving: band move and release do nothing", "", fdsNone,
         [](TqzrPage *p, TqzrBand *b) {
             DesignMouse::BandMouseMove(b);
             DesignMouse::BandMouseUp(b);
             DesignMouse::PageMouseUp(p);
         },
         {}},
        {"moving: page release ends the move", "", fdsMoving,
         [](TqzrPage *p, TqzrBand *) { DesignMouse::PageMouseUp(p); }, {"EndMove"}},
        {"moved windows put the handles back", "", fdsNone,
         [](TqzrPage *p, TqzrBand *b) {
             DesignMouse::PageMoved(p);
             DesignMouse::BandMoved(b);
         },
         {"RepositionHandles", "RepositionHandles"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The designer is shared too. Emptying the record and overwriting both answers keeps one
        // row from leaking into the next.
        designer.calls.clear();
        designer.createClass = c.createClass;
        designer.state = c.state;
        c.act(&page, band);
        EXPECT_EQ(designer.calls, c.calls);
    }
}

TEST_F(DesignMode, AClickInTheCollapseButtonTogglesCollapsedAndNothingElse)
{
    // The button of a 600-pixel band spans x 580..595 and y 6..21.
    const QList<QPair<QPoint, bool>> points{{{580, 6}, true},  {{595, 21}, true}, {{579, 10}, false},
                                            {{596, 10}, false}, {{590, 5}, false}, {{590, 22}, false}};
    // The points test the edges: 580,6 and 595,21 are opposite corners inside the button, while
    // the others miss it by one pixel on one side each.
    for (const auto &[point, inside] : points) {
        SCOPED_TRACE(QStringLiteral("%1,%2").arg(point.x()).arg(point.y()).toStdString());
        designer.calls.clear();
        // The band keeps its state between points, so a toggle is measured against the value just
        // before the press: the first point collapses the band and the second opens it again.
        const bool before = band->Collapsed();
        DesignMouse::BandMouseDown(band, ssLeft, point.x(), point.y(), 600);
        EXPECT_EQ(band->Collapsed() != before, inside);
        EXPECT_EQ(designer.calls.isEmpty(), inside);
    }
}
