/*
 * Checks what elements on a report band have in common: the side page they fall on, their tab
 * order, their lengths, their events and how they answer the designer. Most tests build bands and
 * labels directly and call them; two run a whole report from layout text and look at what was
 * printed or kept. The mouse test makes a recording designer the active one, and as that setting
 * is shared, it has to be taken out again at the end.
 */
#include "ReportRunFixture.h"

#include "platform/reportscript/ScriptEngine.h"
#include "report/ReportUnits.h"
#include "report/TqzrBand.h"
#include "report/TqzrDesigner.h"
#include "report/TqzrForm.h"
#include "report/TqzrLabel.h"

#include <QImage>

#include <functional>

namespace {

class Printable : public ReportRunTest
{
};

} // namespace

TEST_F(Printable, TheLeftEdgeSelectsItsSidePage)
{
    // A4 paper 2100 wide, left margin 100, two side pages.
    TqzrPage page;
    page.SetReport(&report);
    page.SetSidePages(2);
    auto *band = new TqzrBand(&page);
    auto *label = new TqzrLabel(band);
    report.Printer()->PageSettings()->Margins()->SetLeft(100);
    report.Printer()->BeginDoc();
    report.Printer()->AddSidePage();
    struct Case
    {
        int mmLeft;
        int side;
        int edge;
    };
    // The margin is added first and the paper's width then decides: 1999 + 100 = 2099 still lies
    // on side page 0, 2000 + 100 = 2100 is the very start of side page 1, and 2200 + 100 = 2300
    // leaves 200 there.
    for (const Case &c : QList<Case>{{1999, 0, 2099}, {2000, 1, 0}, {2200, 1, 200}}) {
        SCOPED_TRACE(c.mmLeft);
        label->SetMMLeft(c.mmLeft);
        EXPECT_EQ(label->CheckSidePage(0), c.edge);
        EXPECT_EQ(report.Printer()->CanvasIndex(), c.side);
    }
    report.Printer()->EndDoc();
}

TEST_F(Printable, TabOrderMovesAnElementAndNumbersTheBandAgain)
{
    TqzrBand band;
    QList<TqzrLabel *> labels;
    for (int i = 0; i < 3; ++i)
        labels.append(new TqzrLabel(&band));
    // Made on the band, each went last.
    EXPECT_EQ((QList<int>{labels[0]->TabOrder(), labels[1]->TabOrder(), labels[2]->TabOrder()}),
              (QList<int>{0, 1, 2}));
    // Neither an order past the end nor a negative one moves a label that is already last; the
    // result stays within 0 to 2.
    labels[2]->SetTabOrder(99);
    EXPECT_EQ(labels[2]->TabOrder(), 2);
    labels[2]->SetTabOrder(-1);
    EXPECT_EQ(labels[2]->TabOrder(), 2);
    // Moving the last label to the front pushes the other two one place up, from 0 and 1 to 1 and
    // 2.
    labels[2]->SetTabOrder(0);
    EXPECT_EQ((QList<int>{labels[0]->TabOrder(), labels[1]->TabOrder(), labels[2]->TabOrder()}),
              (QList<int>{1, 2, 0}));
}

TEST_F(Printable, AnElementOffABandCannotFindItsBand)
{
    TqzrLabel label;
    label.setObjectName(QStringLiteral("Loose"));
    EXPECT_EQ(RaisedBy([&] { label.GetBand(); }), "Control Loose is not on a band.");
}

TEST_F(Printable, ReadingALayoutKeepsTheStoredLengths)
{
    // 1999 tenths do not survive a round trip through screen pixels.
    ASSERT_NE(ScreenToMM(MMToScreen(1999)), 1999);
    // Left = 3 and MMLeft = 1999 contradict each other: the tenths must win, and setting the pixel
    // position while reading must not overwrite them.
    report.SetPage(PageLayout(
        "object Band1: TqzrBand\nTop = 0\nMMHeight = 100\nobject L: TqzrLabel\nLeft = 3\nMMLeft = 1999\n"
        "MMWidth = 333\nCaption = 'x'\nend\nend\n"));
    report.PrintReport();
    auto *label = report.PageRuntime()->findChild<TqzrLabel *>(QStringLiteral("L"));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->MMLeft(), 1999);
    // Moving by pixels outside reading does write back.
    label->SetLeft(label->Left() + 1);
    EXPECT_EQ(label->MMLeft(), ScreenToMM(label->Left()));
}

TEST_F(Printable, ADisabledElementNeitherPrintsNorContinuesButItsEventsRun)
{
    AddRows(QStringLiteral("Rows"), NumberedRows(1));
    report.SetPage(PageLayout(
        "object Band1: TqzrBand\nTop = 0\nBandType = btLoop\nDataset = 'Rows'\nMMHeight = 100\n"
        "object Off: ProbeElement\nEnabled = False\nPasses = 3\nOnPrint = 'Before'\nOnPrinted = 'After'\nend\n"
        "object On: ProbeElement\nLeft = 5\nCaption = 'on'\nend\nend\n"));
    report.SetCode({"var Calls: string;", "procedure Before; begin Calls := Calls + 'b'; end;",
                    "procedure After; begin Calls := Calls + 'a'; end;", "begin", "end."});
    report.SetDebugMode(true);
    report.PrintReport();
    // One row prints the band once, and one call of each event, OnPrint before OnPrinted, gives
    // ba. The three passes asked for neither repeat the events nor add a page.
    EXPECT_EQ(report.Debugger()->globalValue(QStringLiteral("Calls")).scalar.toText(), "ba");
    ASSERT_EQ(ProbePrints().size(), 1);
    EXPECT_EQ(ProbePrints().first().Probe, "On");
    EXPECT_EQ(report.Printer()->NumberOfPages(), 1);
}

TEST_F(Printable, AnAutoSizeLabelTakesItsTextsSizeInTheDesigner)
{
    TqzrBand band;
    auto *label = new TqzrLabel(&band);
    label->SetCaption(QString());
    const int emptyWidth = label->Width();
    label->SetCaption(QStringLiteral("Wj"));
    // An empty caption takes the width of the text Wj, so an empty label still has a size to show.
    EXPECT_EQ(label->Width(), emptyWidth);
    EXPECT_EQ(label->MMWidth(), ScreenToMM(emptyWidth));
    // Right aligned, the label grows to the left.
    label->SetAlignment(ReportTypes::taRightJustify);
    // The right edge is taken after the alignment is set; the longer caption must then lower Left
    // by as much as Width grows.
    const int right = label->Left() + label->Width();
    label->SetCaption(QStringLiteral("a much longer caption"));
    EXPECT_GT(label->Width(), emptyWidth);
    EXPECT_EQ(label->Left() + label->Width(), right);
}

namespace {

// A designer that writes down what the elements ask of it.
class RecordingDesigner : public TqzrDesigner
{
public:
    void CreateControl(TqzrControl *AParent, int X, int Y) override
    {
        calls << QStringLiteral("CreateControl %1 %2 %3").arg(AParent->objectName()).arg(X).arg(Y);
    }
    void SelectControl(TqzrControl *AControl) override { calls << "SelectControl " + AControl->objectName(); }
    void DeselectAll() override { calls << QStringLiteral("DeselectAll"); }
    void StartMove(TqzrControl *c) override { calls << "StartMove " + c->objectName(); }
    void DrawMove() override { calls << QStringLiteral("DrawMove"); }
    void EndMove() override { calls << QStringLiteral("EndMove"); }
    void RepositionHandles() override { calls << QStringLiteral("RepositionHandles"); }
    void Popup(TqzrControl *c) override { calls << "Popup " + c->objectName(); }
    // This answer and the next come from fields the test sets, so each case can put the designer
    // in the state it needs.
    TqzrDesignerState GetState() override { return state; }
    QString GetCreateClass() override { return createClass; }

    QStringList calls;
    TqzrDesignerState state = fdsNone;
    QString createClass;
};

} // namespace

TEST_F(Printable, TheMouseOnAnElementSelectsAndMovesIt)
{
    TqzrBand band;
    auto *label = new TqzrLabel(&band);
    label->setObjectName(QStringLiteral("L1"));
    RecordingDesigner designer;
    // No designer is active yet: making one does not register it, and a click must then do
    // nothing.
    DesignMouse::ElementMouseDown(label, ssLeft, 1, 2);
    EXPECT_TRUE(designer.calls.isEmpty());
    SetActiveReportDesigner(&designer);
    struct Case
    {
        const char *name;
        QString createClass;
        TqzrDesignerState state;
        std::function<void()> act;
        QStringList calls;
    };
    const QList<Case> cases{
        {"left click selects alone and starts the move", "", fdsNone,
         [&] { DesignMouse::ElementMouseDown(label, ssLeft, 1, 2); }, {"DeselectAll", "SelectControl L1", "StartMove L1"}},
        {"shift click adds to the selection", "", fdsNone,
         [&] { DesignMouse::ElementMouseDown(label, TShiftState(ssShift) | ssLeft, 1, 2); }, {"SelectControl L1"}},
        {"a label takes no children: a pending class still selects", "TqzrLabel", fdsCreating,
         [&] { DesignMouse::ElementMouseDown(label, ssRight, 1, 2); }, {"DeselectAll", "SelectControl L1"}},
        {"moving while a move runs", "", fdsMoving,
         [&] {
             DesignMouse::ElementMouseMove(label);
             DesignMouse::ElementMouseUp(label);
         },
         {"DrawMove", "EndMove"}},
        {"no move without one running", "", fdsNone,
         [&] {
             DesignMouse::ElementMouseMove(label);
             DesignMouse::ElementMouseUp(label);
         },
         {}},
        {"window moved and context menu", "", fdsNone,
         [&] {
             DesignMouse::ElementMoved(label);
             DesignMouse::ElementContextMenu(label);
         },
         {"RepositionHandles", "Popup L1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        designer.calls.clear();
        designer.createClass = c.createClass;
        designer.state = c.state;
        c.act();
        EXPECT_EQ(designer.calls, c.calls);
    }
    // The active designer is a pointer to a local object and must be cleared before that goes
    // away.
    SetActiveReportDesigner(nullptr);
}

TEST_F(Printable, RenamingNeedsABandAndANameTheReportAccepts)
{
    TqzrLabel loose;
    loose.setObjectName(QStringLiteral("Loose"));
    EXPECT_EQ(RaisedBy([&] { loose.SetName(QStringLiteral("Other")); }), "Control Loose is not on a band.");
    // A failed rename must leave the old name in place.
    EXPECT_EQ(loose.objectName(), "Loose");

    TqzrForm form;
    auto *page = new TqzrPage(&form);
    page->SetReport(&report);
    report.SetDesignForm(&form);
    auto *band = new TqzrBand(page);
    band->setObjectName(QStringLiteral("Band1"));
    auto *label = new TqzrLabel(band);
    label->SetName(QStringLiteral("Title"));
    EXPECT_EQ(label->objectName(), "Title");
    EXPECT_EQ(label->Hint(), "Title");
    // A new label's caption shows its first name.
    EXPECT_EQ(label->Caption(), "Title");
    auto *other = new TqzrLabel(band);
    other->SetName(QStringLiteral("Second"));
    // band1 differs from Band1 only in case and is refused all the same. The message's wording is
    // left open, as RaisedBy gives "no error" when nothing was raised.
    EXPECT_NE(RaisedBy([&] { other->SetName(QStringLiteral("band1")); }), "no error");
    EXPECT_EQ(other->objectName(), "Second");
    // The form is local, so the report must let go of it before the test ends.
    report.SetDesignForm(nullptr);
}

TEST_F(Printable, TheDesignViewMarksLinkedLabels)
{
    TqzrBand band;
    auto *first = new TqzrLabel(&band);
    auto *second = new TqzrLabel(&band);
    first->SetCaption(QStringLiteral("first"));
    first->SetLinkLabel(second);
    // Each label is painted on a white image of exactly its own size, so pixel (2, 2) is near its
    // upper left corner, where the link mark shows.
    auto paint = [](TqzrLabel *label) {
        QImage image(label->Width(), label->Height(), QImage::Format_RGB32);
        image.fill(Qt::white);
        TCanvas canvas(&image);
        label->Paint(canvas);
        return image;
    };
    const QImage linking = paint(first);
    const QImage linked = paint(second);
    EXPECT_EQ(QColor(linking.pixel(2, 2)), QColor(Qt::green));
    EXPECT_EQ(QColor(linked.pixel(2, 2)), QColor(Qt::red));
    // The caption is drawn in the box.
    int dark = 0;
    for (int y = 0; y < linking.height(); ++y) {
        // Counting from column 8 keeps the mark out: pure green has a qGray of 255 * 16 / 32 =
        // 127, which is below 128 and would count as dark.
        for (int x = 8; x < linking.width() - 2; ++x)
            dark += qGray(linking.pixel(x, y)) < 128;
    }
    EXPECT_GT(dark, 10);
}
