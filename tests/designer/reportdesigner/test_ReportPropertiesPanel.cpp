/*
 * Drives the object inspector of the designer window through its real widgets: the property grid,
 * the component box and the collection editor. A session loads a layout into a report, gives the
 * report to a designer and opens the window on it; tests then select a component or a persistent
 * object and read grid rows by property path. Edits made through the grid must reach the object
 * and mark the design modified, and changes made elsewhere must come back into the rows.
 */
#include "designer/propertygrid/TCollectionEditorForm.h"
#include "designer/propertygrid/ObjectPropertiesPanel.h"
#include "designer/propertygrid/TPropertyGrid.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/TqzrForm.h"
#include "report/TqzrGraph.h"
#include "report/TqzrGraphSeries.h"
#include "report/TqzrLabel.h"
#include "report/TqzrPage.h"
#include "report/TqzrReport.h"

#include "tests/designer/reportdesigner/ReportDesignerTestBed.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QTest>

namespace {

// The designer window on a layout with a band and a label "Label1".
struct InspectorSession
{
    InspectorSession()
    {
        // The page text goes into the report before the window is made, since the tests look for
        // Label1 as soon as the session exists.
        report.SetPage(EventLayout(QString()));
        designer.SetReport(&report);
        form = std::make_unique<TqzrDesignForm>(&designer);
        form->show();
    }

    TqzrLabel *Label() const { return designer.DesignForm()->findChild<TqzrLabel *>("Label1"); }
    TPropertyGrid *Grid() const { return form->Inspector()->PropList; }
    // Text of the value column; a missing row gives a marker instead of an empty string, so it
    // cannot pass for an empty value.
    QString Value(const QString &path) const
    {
        QTreeWidgetItem *row = Grid()->FindRow(path);
        return row ? row->text(1) : QStringLiteral("<no row>");
    }

    // Members are destroyed in reverse order: the window goes first, then the designer and the
    // report it points to, and the bed last.
    ReportDesignerTestBed bed;
    TqzrReport report;
    TqzrReportDesigner designer;
    std::unique_ptr<TqzrDesignForm> form;
};

} // namespace

class TestReportInspector : public QObject
{
    Q_OBJECT

private slots:
    void thePageIsShownUntilAnElementIsSelected()
    {
        InspectorSession session;
        QCOMPARE(session.Value("Name"), QStringLiteral("qzrPage1"));
        QCOMPARE(session.form->ComponentBox()->currentText(), QStringLiteral("qzrPage1: TqzrPage"));
        session.designer.SelectComponent(session.Label());
        QCOMPARE(session.Value("Name"), QStringLiteral("Label1"));
        QCOMPARE(session.Value("Caption"), QStringLiteral("Hello"));
        QCOMPARE(session.Value("Font.Size"), QString::number(session.Label()->Font()->Size()));
        QCOMPARE(session.form->ComponentBox()->currentText(), QStringLiteral("Label1: TqzrLabel"));
    }

    void editsThroughTheInspectorModifyTheDesign()
    {
        InspectorSession session;
        session.designer.SelectComponent(session.Label());
        QVERIFY(!session.designer.IsModified());
        QVERIFY(session.Grid()->ApplyValue(session.Grid()->FindRow("Caption"), "Changed"));
        QCOMPARE(session.Label()->Caption(), QStringLiteral("Changed"));
        // The dotted path reaches into the nested Font object, and the text "12" must arrive there
        // as the number 12.
        QVERIFY(session.Grid()->ApplyValue(session.Grid()->FindRow("Font.Size"), "12"));
        QCOMPARE(session.Label()->Font()->Size(), 12);
        QVERIFY(session.designer.IsModified());
    }

    void movesAndResizesRefreshTheValues()
    {
        InspectorSession session;
        session.designer.SelectComponent(session.Label());
        // Set on the label directly, not through the grid; the OnMove call then stands for the
        // notice of a move, after which the row has to show the new value.
        session.Label()->SetMMLeft(250);
        session.designer.OnMove(nullptr);
        QCOMPARE(session.Value("MMLeft"), QStringLiteral("250"));
        session.Label()->SetMMWidth(400);
        session.designer.OnResize(nullptr);
        QCOMPARE(session.Value("MMWidth"), QStringLiteral("400"));
    }

    void renamingShowsTheNewNameInTheComponentBox()
    {
        InspectorSession session;
        session.designer.SelectComponent(session.Label());
        QVERIFY(session.Grid()->ApplyValue(session.Grid()->FindRow("Name"), "Title"));
        QCOMPARE(session.form->ComponentBox()->currentText(), QStringLiteral("Title: TqzrLabel"));
        QVERIFY(session.form->ComponentBox()->findText("Title: TqzrLabel") >= 0);
    }

    void choosingALineOfTheComponentBoxSelectsThatControl()
    {
        InspectorSession session;
        QComboBox *box = session.form->ComponentBox();
        const int line = box->findText("Label1: TqzrLabel");
        QVERIFY(line >= 0);
        // Emitted by hand because setting the index in code does not raise activated, which
        // QComboBox sends for a user's choice.
        emit box->activated(line);
        QCOMPARE(session.designer.SelectedCount(), 1);
        QCOMPARE(session.designer.GetSelected(0), session.Label());
        QCOMPARE(session.Value("Caption"), QStringLiteral("Hello"));
    }

    void aPersistentObjectIsShownWithNoElementSelected()
    {
        InspectorSession session;
        auto *graph = new TqzrGraph(session.designer.DesignForm());
        graph->setObjectName("Graph1");
        TqzrGraphSerie *serie = graph->Series()->Add();
        session.designer.SelectComponent(session.Label());
        // Selecting the serie drops the label from the selection, so the count is 0 although the
        // grid shows an object.
        session.designer.SelectPersistent(serie);
        QCOMPARE(session.designer.SelectedCount(), 0);
        QVERIFY(session.Grid()->FindRow("Values"));
        QVERIFY(session.Grid()->ApplyValue(session.Grid()->FindRow("Name"), "Sales"));
        QCOMPARE(serie->Name(), QStringLiteral("Sales"));
    }

    void theSeriesEditButtonOpensTheCollectionEditor()
    {
        InspectorSession session;
        auto *graph = new TqzrGraph(session.designer.DesignForm());
        graph->setObjectName("Graph1");
        session.designer.SelectPersistent(graph);
        QTreeWidgetItem *series = session.Grid()->FindRow("Series");
        QVERIFY(series);
        // Column 1 holds the value; opening its editor creates the button under the viewport,
        // where item views place their editors.
        session.Grid()->setCurrentItem(series, 1);
        session.Grid()->editItem(series, 1);
        auto *button = session.Grid()->viewport()->findChild<QToolButton *>("EditButton");
        QVERIFY(button);
        button->click();
        // The window is found by its graph and is not modal: click has already returned while it
        // is open.
        QPointer<TCollectionEditorForm> window = TCollectionEditorForm::Find(graph);
        QVERIFY(window);
        window->Add();
        QCOMPARE(graph->Series()->count(), 1);
        QVERIFY(session.designer.IsModified());
        // Choosing the new series shows it in the inspector.
        window->eItems->setCurrentRow(0);
        emit window->eItems->itemClicked(window->eItems->item(0));
        QVERIFY(session.Grid()->FindRow("Values"));
        // Deleted before the session ends, while the graph and designer it works on still exist.
        delete window;
    }

    void theDesignersComponentOperations()
    {
        InspectorSession session;
        // The name is matched without regard to case, and an unknown name gives null.
        QCOMPARE(session.designer.GetComponent("label1"), session.Label());
        QCOMPARE(session.designer.GetComponent("Nothing"), nullptr);
        QCOMPARE(session.designer.GetComponentName(session.Label()), QStringLiteral("Label1"));
        // Label1 and Band1 are taken, so the next free number is 2.
        QCOMPARE(session.designer.UniqueName("Label"), QStringLiteral("Label2"));
        QCOMPARE(session.designer.UniqueName("Band"), QStringLiteral("Band2"));
        QStringList labels;
        session.designer.GetComponentNames(&TqzrLabel::staticMetaObject,
                                           [&labels](const QString &name) { labels.append(name); });
        QCOMPARE(labels, QStringList({"Label1"}));
    }

    void savingCommitsTheValueBeingTyped()
    {
        InspectorSession session;
        session.designer.SelectComponent(session.Label());
        QTreeWidgetItem *caption = session.Grid()->FindRow("Caption");
        session.Grid()->setCurrentItem(caption, 1);
        session.Grid()->editItem(caption, 1);
        auto *box = session.Grid()->viewport()->findChild<QLineEdit *>();
        QVERIFY(box);
        // Put into the open editor with no Enter and no change of focus, so the value is still
        // uncommitted when Save is called.
        box->setText("Typed");
        session.designer.OnSave = [](QObject *, const QString &, bool &Saved) { Saved = true; };
        session.designer.OnSaveAs = [](QObject *, QString &FileName) { FileName = QStringLiteral("host"); };
        session.form->Save();
        QVERIFY(session.report.Page().join(u'\n').contains("Caption = 'Typed'"));
    }
};

QTEST_MAIN(TestReportInspector)
#include "test_ReportPropertiesPanel.moc"
