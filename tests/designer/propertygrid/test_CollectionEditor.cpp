/*
 * Exercises the collection editor window that opens from a graph's Series property. A GraphBed
 * builds the form, the graph and the property editor, and its Open calls Edit and then finds the
 * window by its component. The tests act on that window through its methods, keys and signals,
 * then compare three things that have to agree: the graph's collection, the lines shown, and what
 * the recording designer was told. The window is not modal, so Edit returns while it is still open
 * and the bed has to remove it at the end.
 */
#include "designer/formdesign/PropertyEditorRegistry.h"
#include "designer/propertygrid/RegisterPropertyEditors.h"
#include "designer/propertygrid/TCollectionEditorForm.h"
#include "report/ReportClasses.h"
#include "report/TqzrForm.h"
#include "report/TqzrGraph.h"
#include "report/TqzrGraphSeries.h"

#include "tests/designer/formdesign/FormDesignTestSupport.h"
#include "tests/support/DataFolderGuard.h"

#include <QAction>
#include <QListWidget>
#include <QtTest>

namespace {

// A graph on a layout form and the editor of its series.
struct GraphBed
{
    GraphBed()
        : designer(&form)
    {
        // Registration has to come first, as the lookup of the editor class below depends on it.
        RegisterReportClasses();
        RegisterPropertyEditors();
        graph = new TqzrGraph(&form);
        graph->setObjectName("Graph1");
        const QMetaProperty series =
            graph->metaObject()->property(graph->metaObject()->indexOfProperty("Series"));
        const TPropertyEditorClass *editorClass = FindPropertyEditorClass(series, graph);
        editor = editorClass->Create(&designer, 1);
        editor->SetPropEntry(0, graph, series);
    }
    // The window is found by its component, so it is deleted here, before the members go and the
    // form takes the graph with it. A test that has already closed the window gets null from Find
    // and nothing is deleted.
    ~GraphBed()
    {
        if (TCollectionEditorForm *window = TCollectionEditorForm::Find(graph))
            delete window;
    }

    TCollectionEditorForm *Open()
    {
        editor->Edit();
        return TCollectionEditorForm::Find(graph);
    }

    QStringList Lines(const TCollectionEditorForm *window) const
    {
        QStringList lines;
        for (int i = 0; i < window->eItems->count(); ++i)
            lines.append(window->eItems->item(i)->text());
        return lines;
    }

    // The order of the members counts. The designer is built from the form's address, so the form
    // stands before it, and since destruction runs backwards the editor goes first, then the
    // designer, then the form. The data folder guard outlives them all.
    DataFolderGuard data;
    TqzrForm form;
    RecordingDesigner designer;
    TqzrGraph *graph;
    std::unique_ptr<TPropertyEditor> editor;
};

} // namespace

class CollectionEditorTest : public QObject
{
    Q_OBJECT

private slots:
    void theSeriesRowOpensTheCollectionEditor()
    {
        GraphBed bed;
        // The explicit type is for QCOMPARE, which wants both sides to be of the same type.
        QCOMPARE(bed.editor->GetAttributes(), TPropertyAttributes(paDialog));
        TCollectionEditorForm *window = bed.Open();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("Editing Graph1.Series"));
        QCOMPARE(bed.designer.opened, window);
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(window->eItems->count(), 0);
        // With an empty list there is nothing to delete or move, so these actions start out
        // disabled.
        QVERIFY(!window->acDelete->isEnabled());
        QVERIFY(!window->acUp->isEnabled());
        QVERIFY(!window->acDown->isEnabled());
        // One window per component.
        QCOMPARE(bed.Open(), window);
    }

    void addAndDeleteAGraphSeries()
    {
        GraphBed bed;
        TCollectionEditorForm *window = bed.Open();
        window->Add();
        QCOMPARE(bed.graph->Series()->count(), 1);
        // A series without a name is listed by its class name.
        QCOMPARE(bed.Lines(window), QStringList({"TqzrGraphSerie"}));
        QVERIFY(window->acDelete->isEnabled());
        // Renaming the series directly does not pass through the window, so it adds nothing to the
        // designer's count.
        bed.graph->Series()->Items(0)->SetName("Sales");
        QTest::keyClick(window->eItems, Qt::Key_Insert);
        QCOMPARE(bed.graph->Series()->count(), 2);
        QCOMPARE(bed.designer.modified, 2);

        window->eItems->setCurrentRow(0);
        window->Delete();
        QCOMPARE(bed.graph->Series()->count(), 1);
        QCOMPARE(window->eItems->count(), 1);
        window->eItems->setCurrentRow(0);
        QTest::keyClick(window->eItems, Qt::Key_Delete);
        QCOMPARE(bed.graph->Series()->count(), 0);
        QCOMPARE(window->eItems->count(), 0);
        QVERIFY(!window->acDelete->isEnabled());
        // Two additions and two deletions, by method and by key alike, make four reports.
        QCOMPARE(bed.designer.modified, 4);
    }

    void upAndDownMoveTheItemAndTheSelection()
    {
        GraphBed bed;
        for (const char *name : {"A", "B", "C"})
            bed.graph->Series()->Add()->SetName(name);
        TCollectionEditorForm *window = bed.Open();
        QCOMPARE(bed.Lines(window), QStringList({"A", "B", "C"}));
        // Reads the order from the collection itself, so a move that changed only the visible list
        // would be caught.
        const auto order = [&bed] {
            QStringList names;
            for (int i = 0; i < bed.graph->Series()->count(); ++i)
                names.append(bed.graph->Series()->Items(i)->Name());
            return names;
        };
        // Moves past either end do nothing: Down on row 2 leaves A, B, C. Up then gives A, C, B
        // with row 1 current. From row 0, Up changes nothing and Down gives C, A, B, with the
        // selection following A to row 1.
        window->eItems->setCurrentRow(2);
        window->Down();
        QCOMPARE(order(), QStringList({"A", "B", "C"}));
        QCOMPARE(window->eItems->currentRow(), 2);
        window->Up();
        QCOMPARE(order(), QStringList({"A", "C", "B"}));
        QCOMPARE(window->eItems->currentRow(), 1);
        window->eItems->setCurrentRow(0);
        window->Up();
        QCOMPARE(order(), QStringList({"A", "C", "B"}));
        window->Down();
        QCOMPARE(order(), QStringList({"C", "A", "B"}));
        QCOMPARE(window->eItems->currentRow(), 1);
    }

    void clickingAnItemShowsItInTheInspector()
    {
        GraphBed bed;
        bed.graph->Series()->Add();
        TqzrGraphSerie *second = bed.graph->Series()->Add();
        TCollectionEditorForm *window = bed.Open();
        QListWidgetItem *line = window->eItems->item(1);
        window->eItems->setCurrentItem(line);
        // Setting the current item does not count as a click, so the signal is emitted by hand.
        emit window->eItems->itemClicked(line);
        QCOMPARE(bed.designer.persistent.data(), second);
    }

    void closingSelectsTheComponentAndFreesTheWindow()
    {
        GraphBed bed;
        QPointer<TCollectionEditorForm> window = bed.Open();
        window->close();
        QCOMPARE(bed.designer.selected, QList<QObject *>({bed.graph}));
        // Closing does not delete the window at once; the macro keeps the event loop running until
        // the QPointer turns null.
        QTRY_VERIFY(!window);
        QVERIFY(!TCollectionEditorForm::Find(bed.graph));
    }

    void theWindowClosesWithItsComponent()
    {
        GraphBed bed;
        QPointer<TCollectionEditorForm> window = bed.Open();
        delete bed.graph;
        // Cleared because the bed's destructor still passes this pointer to Find.
        bed.graph = nullptr;
        // The window must be hidden as soon as the graph is gone, although its deletion may wait
        // for the event loop.
        QVERIFY(window->isHidden());
        QTRY_VERIFY(!window);
    }
};

QTEST_MAIN(CollectionEditorTest)
#include "test_CollectionEditor.moc"
