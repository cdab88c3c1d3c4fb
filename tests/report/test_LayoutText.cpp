/*
 * Reads report layouts from text into a form and checks the objects built, the text written back
 * and the messages of failed reads. The fixture registers the classes first, because the reader
 * creates objects from the class names in the text. Layouts come from stored files through
 * fixture() or are put together by layout(), and readError turns a failed read into its message.
 * TestChart and TestGraph stand for an element whose inner object is read leniently while the
 * element itself is read strictly.
 */
#include "core/support/Exception.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/StreamError.h"
#include "report/BandOrder.h"
#include "report/LayoutText.h"
#include "report/ReportClasses.h"
#include "report/ReportUnits.h"
#include "report/TqzrBand.h"
#include "report/TqzrForm.h"
#include "report/TqzrPage.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A chart as graph elements hold it: its writer stores far more than the
// class knows, so its subtree reads leniently.
class TestChart : public TComponent
{
    Q_OBJECT
    Q_CLASSINFO("LayoutReading", "Tolerant")
    Q_PROPERTY(QString Title MEMBER Title)
    Q_PROPERTY(int Depth MEMBER Depth)

public:
    // Qt's meta-object can call only constructors marked Q_INVOKABLE, so an object made from its
    // class name needs the mark.
    Q_INVOKABLE explicit TestChart(QObject *owner = nullptr) : TComponent(owner) {}
    QString Title;
    // A test relies on this default: a stored value that does not fit is skipped and leaves 15 in
    // place.
    int Depth = 15;
};

// An element that holds a chart.
class TestGraph : public TqzrControl
{
    Q_OBJECT

public:
    Q_INVOKABLE explicit TestGraph(QObject *owner = nullptr) : TqzrControl(owner) {}

    // Only direct children are listed. What lies deeper belongs to the child that holds it.
    QList<TComponent *> streamedChildren() const override
    {
        return QList<TComponent *>(findChildren<TComponent *>(QString(), Qt::FindDirectChildrenOnly));
    }
    // Makes the graph the chart's parent, so the graph deletes it and streamedChildren finds it
    // for writing.
    void readChild(TComponent *child) override { child->setParent(this); }
};

// Blank lines are dropped, so the line numbers in error messages count the remaining lines only.
// The open is checked with EXPECT because ASSERT cannot be used in a function that returns a
// value.
QStringList fixture(const char *name)
{
    QFile file(QStringLiteral(BRIMVALE_FIXTURES "/report/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QStringList layout(const QString &pageBody, const QString &formBody = QString())
{
    return QStringLiteral("object Form1: TqzrForm\n%1  object qzrPage1: TqzrPage\n%2  end\nend\n")
        .arg(formBody, pageBody)
        .split(u'\n', Qt::SkipEmptyParts);
}

class LayoutText : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runs before each test although the registries outlive it, so registering a class again
        // must not add a second entry.
        RegisterReportClasses();
        RegisterReportClass<TestGraph>(true, QStringLiteral("TESTGRAPH"));
        ClassRegistry::registerClass<TestChart>();
    }

    // Uses a fresh form for each read, so nothing is left over from a failed one. A layout that
    // reads well answers "no error", which then shows up as a mismatch.
    QString readError(const QStringList &lines)
    {
        TqzrForm form;
        try {
            LoadLayoutText(&form, lines);
        } catch (const Exception &error) {
            return error.message();
        }
        return QStringLiteral("no error");
    }
};

// Names the bands directly below the control in print order. A band inside another is not among
// them: qzrBand4, which sits in qzrBand3, is missing from the page's list.
QString bandOrder(const TqzrControl *control)
{
    QList<TqzrCustomBand *> bands;
    CollectBands(control, bands);
    QStringList names;
    for (const TqzrCustomBand *band : bands)
        names += band->objectName();
    return names.join(u' ');
}

} // namespace

TEST_F(LayoutText, ReadsAStoredLayoutPassingOverWhatFormsAndControlsAdded)
{
    TqzrForm form;
    LoadLayoutText(&form, fixture("orders-layout.txt"));
    EXPECT_EQ(form.objectName(), "Form1");
    EXPECT_FALSE(form.Loading());
    TqzrPage *page = FindReportPage(&form);
    EXPECT_EQ(page->objectName(), "qzrPage1");
    EXPECT_EQ(page->PageSettings()->Orientation(), TqzPageSettings::poLandscape);
    EXPECT_EQ(page->PageSettings()->Margins()->Left(), 150);
    EXPECT_EQ(page->PageSettings()->Margins()->Bottom(), 120);
    EXPECT_EQ(page->SidePages(), 2);
    EXPECT_EQ(page->Title(), "Orders");
    EXPECT_EQ(page->Keywords(), "orders; month");
    EXPECT_EQ(page->MaxPages(), 20);
    EXPECT_EQ(page->OnNewPage(), "PageBreak");
    EXPECT_EQ(page->Font()->Name(), "Arial");
    // 13 * 72 / 96 gives 9.75 points, rounded to 10.
    EXPECT_EQ(page->Font()->Size(), 10); // 13 pixels at 96 per inch
    EXPECT_EQ(page->Font()->Style(), Graphics::fsBold);
    // Pixel size from the landscape paper, twice each way.
    EXPECT_EQ(page->Width(), 2 * MMToScreen(2970));
    EXPECT_EQ(page->Height(), 2 * MMToScreen(2100));

    // Bands print in the order of their stored Top, whatever the text order.
    EXPECT_EQ(bandOrder(page), "qzrBand1 qzrBand2 qzrBand3");
    auto *loop = form.findChild<TqzrBand *>(QStringLiteral("qzrBand2"));
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->MMHeight(), 150);
    // The pixel height is derived from the stored tenths, not taken from the text.
    EXPECT_EQ(loop->Height(), MMToScreen(150));
    EXPECT_EQ(loop->BandType(), TqzrCustomBand::btLoop);
    EXPECT_EQ(loop->Columns(), 3);
    EXPECT_EQ(loop->Frame(), ReportTypes::fbTop | ReportTypes::fbBottom);
    EXPECT_EQ(loop->Brush()->Color(), clSilver);
    EXPECT_EQ(loop->Dataset(), "Orders");
    EXPECT_EQ(loop->Level(), 1);
    auto *group = form.findChild<TqzrBand *>(QStringLiteral("qzrBand4"));
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->ParentControl()->objectName(), "qzrBand3");
    // Level counts the nesting: a band on the page has 1, and this one inside qzrBand3 has 2.
    EXPECT_EQ(group->Level(), 2);
    EXPECT_EQ(group->GetPage(), page);
    EXPECT_EQ(group->GroupExpr(), "[Orders.Region] + '/'");
    EXPECT_EQ(group->Pen()->Width(), 2);
    EXPECT_EQ(group->Sort(), ReportTypes::soTabOrder);
    EXPECT_EQ(group->FirstLabel(), 5);
    EXPECT_TRUE(group->FirstLabelQuestion());
    // The page's children are its bands only; elements are no page's.
    EXPECT_EQ(page->streamedChildren().size(), 3);
}

TEST_F(LayoutText, WritesWhatItReadsAndReadsItBackWithoutDrift)
{
    TqzrForm first;
    LoadLayoutText(&first, fixture("orders-layout.txt"));
    const QStringList written = SaveLayoutText(&first);
    const QString text = written.join(u'\n');
    // Lengths stay in tenths; pixels and what the form writer added are not
    // written, but the bands' Top is.
    EXPECT_TRUE(text.contains("MMHeight = 201")) << text.toStdString();
    // Top has to be written because the print order of the bands is taken from it.
    EXPECT_TRUE(text.contains("Top = 114"));
    // At 96 pixels per inch the 201 tenths above are 75.97, thus 76 pixels. Finding that number
    // would mean the derived height had been written as well.
    EXPECT_FALSE(text.contains("Height = 76"));
    EXPECT_FALSE(text.contains("PixelsPerInch"));
    EXPECT_FALSE(text.contains("Left = 57"));
    EXPECT_TRUE(text.contains("Font.Size = 10"));
    EXPECT_FALSE(text.contains("Font.Height"));

    TqzrForm second;
    LoadLayoutText(&second, written);
    // Writing again must give the same lines. A length that went through pixels would drift: 150
    // tenths become 57 pixels, and those come back as 151.
    EXPECT_EQ(SaveLayoutText(&second), written);
    for (const char *name : {"qzrBand1", "qzrBand2", "qzrBand3", "qzrBand4"}) {
        const auto *before = first.findChild<TqzrBand *>(QLatin1String(name));
        const auto *after = second.findChild<TqzrBand *>(QLatin1String(name));
        ASSERT_NE(after, nullptr) << name;
        EXPECT_EQ(after->MMHeight(), before->MMHeight()) << name;
        EXPECT_EQ(after->Top(), before->Top()) << name;
    }
    EXPECT_EQ(bandOrder(FindReportPage(&second)), "qzrBand1 qzrBand2 qzrBand3");
}

TEST_F(LayoutText, StopsAtTheFirstErrorWithTheReadersMessage)
{
    struct Case
    {
        QStringList lines;
        const char *message;
    };
    const Case cases[] = {
        {layout(QStringLiteral("    Wibble = 1\n")),
         "Line 3: Error reading qzrPage1.Wibble: Property Wibble does not exist"},
        {layout(QString(), QStringLiteral("  Curtains = True\n")),
         "Line 2: Error reading Form1.Curtains: Property Curtains does not exist"},
        {layout(QStringLiteral("    object B: TqzrBand\n      MMHeight = 'tall'\n    end\n")),
         "Line 4: Error reading B.MMHeight: Invalid property value"},
        {layout(QStringLiteral("    object L: TqzrLabelOfNoKind\n    end\n")), "Line 3: Class TqzrLabelOfNoKind not found"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(readError(c.lines), QLatin1String(c.message)) << c.lines.join(u'|').toStdString();
    }
}

TEST_F(LayoutText, ALayoutWithoutPageHasNoPage)
{
    TqzrForm form;
    // The load stands outside the try block: a form without a page reads without error, and only
    // the search for the page fails.
    LoadLayoutText(&form, QStringList{"object Form1: TqzrForm", "  Caption = 'Form1'", "end"});
    try {
        FindReportPage(&form);
        FAIL() << "no error";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Can't find TqzrPage");
    }
}

TEST_F(LayoutText, AChartSubtreeReadsLeniently)
{
    TqzrForm form;
    LoadLayoutText(&form, fixture("chart-layout.txt"));
    auto *chart = form.findChild<TestChart *>(QStringLiteral("Chart1"));
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->Title, "Sales");
    EXPECT_EQ(chart->Depth, 15); // the value that did not fit was skipped
    // An object stored inside the chart is passed over as a whole and not created.
    EXPECT_EQ(form.findChild<QObject *>(QStringLiteral("Series1")), nullptr);
    auto *graph = form.findChild<TestGraph *>(QStringLiteral("Graph1"));
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(chart->parent(), graph);
    // Leniency ends with the chart: the element around it reads strictly.
    QStringList strict = fixture("chart-layout.txt");
    strict.insert(strict.indexOf(QStringLiteral("        Caption = 'kept out'")) + 1, QStringLiteral("        Shine = 3"));
    EXPECT_EQ(readError(strict), "Line 8: Error reading Graph1.Shine: Property Shine does not exist");
}

TEST_F(LayoutText, TheClassListKeepsRegistrationOrderOnce)
{
    RegisterReportClasses();
    const QList<TqzrClass> classes = ReportClasses();
    // Stops here if the list is too short, since the checks below index into it.
    ASSERT_GE(classes.size(), 3);
    EXPECT_EQ(classes[0].Name, "TqzrPage");
    EXPECT_FALSE(classes[0].IsControl);
    EXPECT_EQ(classes[1].Name, "TqzrBand");
    EXPECT_TRUE(classes[1].IsControl);
    EXPECT_EQ(classes[1].ResourceName, "TQZRBAND");
    // TestGraph is registered anew by SetUp for each test in the process, and must still be listed
    // once.
    int graphs = 0;
    for (const TqzrClass &entry : classes)
        graphs += entry.Name == "TestGraph";
    EXPECT_EQ(graphs, 1);
    EXPECT_NE(ClassRegistry::getClass(QStringLiteral("TqzrForm")), nullptr);
}

#include "test_LayoutText.moc"
