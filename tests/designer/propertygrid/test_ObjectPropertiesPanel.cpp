/*
 * Drives a whole object inspector through its widgets and checks the component behind it. Tests
 * that need a design build a fresh InspectorBed, select labels, put text in through ApplyValue,
 * EditRow or a real in-place editor, and compare the component, the row's text and the designer's
 * count of modifications. Refused input travels another way: it ends as a message in the recording
 * notifier, and the component keeps its value. Rows are addressed by dotted paths such as
 * "Font.Size". Values set directly on a component after it was selected show up in the grid only
 * once RefreshValues is called.
 */
#include "core/support/RecordingNotifier.h"
#include "designer/propertygrid/RegisterPropertyEditors.h"
#include "designer/propertygrid/ObjectPropertiesPanel.h"
#include "designer/propertygrid/TPropertyGrid.h"
#include "report/ReportClasses.h"
#include "report/TqzrForm.h"
#include "report/TqzrLabel.h"
#include "platform/streaming/ClassRegistry.h"

#include "tests/designer/formdesign/FormDesignTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

#include <memory>

namespace {

// A layout form with two labels, an inspector on it and a notifier that
// records the grid's error messages.
struct InspectorBed
{
    InspectorBed()
        : notifier(std::make_shared<RecordingNotifier>())
        , scoped(notifier)
        , designer(&form)
    {
        // Both registrations run again for every bed, so many times in one process, and have to
        // bear repetition. They come before the inspector is filled because its rows depend on the
        // registered editors.
        RegisterReportClasses();
        RegisterPropertyEditors();
        label1 = new TqzrLabel(&form);
        label1->setObjectName("Label1");
        label1->SetCaption("Hello");
        label2 = new TqzrLabel(&form);
        label2->setObjectName("Label2");
        label2->SetCaption("World");
        inspector.SetDesigner(&designer);
        // The labels are passed in reverse order on purpose: the test of the component box expects
        // Label1 first, which only sorting can bring about.
        inspector.SetComponents({label2, label1});
        inspector.resize(300, 600);
        inspector.show();
    }

    // Column 1 holds the value. A missing row gives a marker text instead of an empty string,
    // because an empty value is a legitimate result, for instance when two captions differ.
    QString Value(const QString &path) const
    {
        QTreeWidgetItem *row = inspector.PropList->FindRow(path);
        return row ? row->text(1) : QStringLiteral("<no row>");
    }

    // Opens the value cell of the row for editing; its in-place editor, or
    // null when none of that kind opened.
    template <class Editor>
    Editor *EditValue(const QString &path)
    {
        // FindRow must succeed here, since the row is used without a check. The search below the
        // viewport is recursive, so asking for a QLineEdit on a row with an editable combo box
        // would find the line edit inside that box.
        QTreeWidgetItem *row = inspector.PropList->FindRow(path);
        inspector.PropList->setCurrentItem(row, 1);
        inspector.PropList->editItem(row, 1);
        return inspector.PropList->viewport()->findChild<Editor *>();
    }

    // Declaration order matters: designer takes the address of form and scoped takes notifier, so
    // each must exist first. Destruction runs backwards, so the inspector goes before the designer
    // and the form it works on.
    TqzrForm form;
    std::shared_ptr<RecordingNotifier> notifier;
    ScopedNotifier scoped;
    RecordingDesigner designer;
    TqzrLabel *label1;
    TqzrLabel *label2;
    TObjectInspector inspector;
};

} // namespace

class ObjectInspectorTest : public QObject
{
    Q_OBJECT

private slots:
    void showsTheSelectedLabelsCaptionAndFontSize()
    {
        InspectorBed bed;
        bed.label1->Font()->SetSize(10);
        bed.inspector.SetSelection({bed.label1});
        QCOMPARE(bed.inspector.ComboBox1->currentText(), QStringLiteral("Label1: TqzrLabel"));
        QCOMPARE(bed.Value("Name"), QStringLiteral("Label1"));
        QCOMPARE(bed.Value("Caption"), QStringLiteral("Hello"));
        QCOMPARE(bed.Value("Font"), QStringLiteral("(TqzrFont)"));
        QCOMPARE(bed.Value("Font.Size"), QStringLiteral("10"));
        QCOMPARE(bed.Value("Font.Color"), QStringLiteral("clWindowText"));
        QCOMPARE(bed.Value("Alignment"), QStringLiteral("taLeftJustify"));
        // An unset reference reads as an empty text, which differs from the marker for a missing
        // row.
        QCOMPARE(bed.Value("LinkLabel"), QString());
        // Every row of a single selection; method rows never.
        QVERIFY(bed.inspector.PropList->FindRow("Tag"));
    }

    void editingCaptionAndFontSizeChangesTheLabelAndModifiesTheDesign()
    {
        InspectorBed bed;
        bed.inspector.SetSelection({bed.label1});
        QSignalSpy changed(&bed.inspector, &TObjectInspector::ValueChanged);
        QVERIFY(bed.inspector.PropList->ApplyValue(bed.inspector.PropList->FindRow("Caption"), "Changed"));
        QCOMPARE(bed.label1->Caption(), QStringLiteral("Changed"));
        QVERIFY(bed.inspector.PropList->ApplyValue(bed.inspector.PropList->FindRow("Font.Size"), "14"));
        QCOMPARE(bed.label1->Font()->Size(), 14);
        QCOMPARE(bed.Value("Font.Size"), QStringLiteral("14"));
        // One modification and one ValueChanged for each accepted value, two in all. The signal
        // carries the full path "Font.Size", not just the child row's own name.
        QCOMPARE(bed.designer.modified, 2);
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.last().first().toString(), QStringLiteral("Font.Size"));
    }

    void typingIntoTheValueCellSetsTheProperty()
    {
        InspectorBed bed;
        bed.inspector.SetSelection({bed.label1});
        auto *box = bed.EditValue<QLineEdit>("Caption");
        QVERIFY(box);
        QCOMPARE(box->text(), QStringLiteral("Hello"));
        // Selecting everything makes the keys replace "Hello" instead of adding to it.
        box->selectAll();
        QTest::keyClicks(box, "Typed");
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(bed.label1->Caption(), QStringLiteral("Typed"));
        // Five letters and Return count as one modification, because the property is set on commit
        // and not per key.
        QCOMPARE(bed.designer.modified, 1);
    }

    void choosingFromTheValueListSetsTheProperty()
    {
        InspectorBed bed;
        bed.inspector.SetSelection({bed.label1});
        auto *list = bed.EditValue<QComboBox>("Font.Color");
        QVERIFY(list);
        QCOMPARE(list->currentText(), QStringLiteral("clWindowText"));
        QCOMPARE(list->itemText(list->count() - 1), QStringLiteral("Other..."));
        // The rows of the list are drawn by the colour editor.
        list->showPopup();
        // Grabbing the view paints it at once, so the drawing code runs without waiting for the
        // event loop.
        list->view()->grab();
        list->hidePopup();
        // This only fills the box's edit field; the Return key sent to that field is what commits
        // the choice.
        list->setCurrentText(QStringLiteral("clRed"));
        QTest::keyClick(list->lineEdit(), Qt::Key_Return);
        QCOMPARE(bed.label1->Font()->Color(), clRed);
        QCOMPARE(bed.Value("Font.Color"), QStringLiteral("clRed"));
    }

    void aPendingEditIsCommitted()
    {
        InspectorBed bed;
        bed.inspector.SetSelection({bed.label1});
        auto *box = bed.EditValue<QLineEdit>("Caption");
        QVERIFY(box);
        // setText sends no key events, so nothing but the explicit commit below can carry the text
        // to the label.
        box->setText("Pending");
        bed.inspector.CommitPendingEdit();
        QCOMPARE(bed.label1->Caption(), QStringLiteral("Pending"));
    }

    void invalidInputIsReportedAndTheValueKept()
    {
        InspectorBed bed;
        bed.inspector.SetSelection({bed.label1});
        const int before = bed.label1->MMLeft();
        // ApplyValue answers false for a refused text and passes the error to the notifier; no
        // exception reaches the caller.
        QVERIFY(!bed.inspector.PropList->ApplyValue(bed.inspector.PropList->FindRow("MMLeft"), "abc"));
        QCOMPARE(bed.label1->MMLeft(), before);
        QCOMPARE(bed.Value("MMLeft"), QString::number(before));
        QCOMPARE(bed.notifier->Messages().size(), 1);
        QCOMPARE(bed.notifier->Messages().first().Text, QStringLiteral("'abc' is not a valid integer value"));
        QVERIFY(!bed.inspector.PropList->ApplyValue(bed.inspector.PropList->FindRow("Alignment"), "sideways"));
        QCOMPARE(bed.notifier->Messages().last().Text, QStringLiteral("Invalid property value"));
        QCOMPARE(bed.designer.modified, 0);
    }

    void doubleClickCyclesAnEnumeration()
    {
        InspectorBed bed;
        bed.label1->SetLayout(TqzrLabel::tlBottom);
        bed.inspector.SetSelection({bed.label1});
        bed.inspector.PropList->EditRow(bed.inspector.PropList->FindRow("Layout"));
        // One step from tlBottom is expected to give tlCenter, its neighbour in alphabetical
        // order. AutoSize below is never set by the bed, so the expected false relies on a new
        // label starting with true.
        QCOMPARE(bed.label1->Layout(), TqzrLabel::tlCenter);
        QCOMPARE(bed.Value("Layout"), QStringLiteral("tlCenter"));
        bed.inspector.PropList->EditRow(bed.inspector.PropList->FindRow("AutoSize"));
        QCOMPARE(bed.label1->AutoSize(), false);
    }

    void twoLabelsShowCommonRowsAndTakeOneCaption()
    {
        InspectorBed bed;
        bed.inspector.SetSelection({bed.label1, bed.label2});
        // "Hello" and "World" differ, so the shared row stays blank. The name has no row at all,
        // since two components cannot take one name.
        QCOMPARE(bed.Value("Caption"), QString());
        QCOMPARE(bed.Value("Name"), QStringLiteral("<no row>"));
        QVERIFY(bed.inspector.PropList->ApplyValue(bed.inspector.PropList->FindRow("Caption"), "Both"));
        QCOMPARE(bed.label1->Caption(), QStringLiteral("Both"));
        QCOMPARE(bed.label2->Caption(), QStringLiteral("Both"));
        QCOMPARE(bed.Value("Caption"), QStringLiteral("Both"));
        QVERIFY(bed.inspector.PropList->ApplyValue(bed.inspector.PropList->FindRow("Font.Size"), "20"));
        // Each label has its own font, so a child row of a shared row has to write to both.
        QCOMPARE(bed.label1->Font()->Size(), 20);
        QCOMPARE(bed.label2->Font()->Size(), 20);
    }

    void referencesOfferTheDesignsLabels()
    {
        InspectorBed bed;
        bed.inspector.SetSelection({bed.label1});
        auto *row = bed.inspector.PropList->FindRow("LinkLabel");
        QVERIFY(bed.inspector.PropList->ApplyValue(row, "Label2"));
        QCOMPARE(bed.label1->LinkLabel(), bed.label2);
        QCOMPARE(bed.Value("LinkLabel"), QStringLiteral("Label2"));
    }

    void valuesAreReadAgainOnRequestAndOpenRowsStayOpen()
    {
        InspectorBed bed;
        bed.inspector.SetSelection({bed.label1});
        bed.inspector.PropList->FindRow("Font")->setExpanded(true);
        // Setting the position directly bypasses the grid, so its row must be read again before it
        // can show 123.
        bed.label1->SetMMLeft(123);
        bed.inspector.RefreshValues();
        QCOMPARE(bed.Value("MMLeft"), QStringLiteral("123"));
        bed.inspector.SetSelection({bed.label2});
        QVERIFY(bed.inspector.PropList->topLevelItemCount() > 0);
        // The rows now belong to Label2, yet Font is still open: the expanded state outlives a
        // change of selection.
        QVERIFY(bed.inspector.PropList->FindRow("Font")->isExpanded());
        QCOMPARE(bed.inspector.ComboBox1->currentText(), QStringLiteral("Label2: TqzrLabel"));
    }

    void theComponentBoxIsSortedAndChoosingALineReportsIt()
    {
        InspectorBed bed;
        QCOMPARE(bed.inspector.ComboBox1->itemText(0), QStringLiteral("Label1: TqzrLabel"));
        QCOMPARE(bed.inspector.ComboBox1->itemText(1), QStringLiteral("Label2: TqzrLabel"));
        QSignalSpy chosen(&bed.inspector, &TObjectInspector::ComponentChosen);
        emit bed.inspector.ComboBox1->activated(1);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.first().first().value<QObject *>(), bed.label2);
    }

    void aDestroyedObjectLeavesTheGrid()
    {
        InspectorBed bed;
        bed.inspector.SetSelection({bed.label2});
        // Deleting the label also takes it out of the form's children, so the form does not delete
        // it a second time. The grid has to drop its rows by itself, as nobody changes the
        // selection here.
        delete bed.label2;
        QCOMPARE(bed.inspector.PropList->topLevelItemCount(), 0);
    }

    void everyReportClassShowsItsRowsAndChildRows()
    {
        InspectorBed bed;
        for (const TqzrClass &reportClass : ReportClasses()) {
            // The registry hands over a new object without a parent, so the unique_ptr owns it for
            // one round of the loop.
            std::unique_ptr<QObject> object(ClassRegistry::create(reportClass.Name));
            object->setObjectName(QStringLiteral("Object1"));
            bed.inspector.SetSelection({object.get()});
            TPropertyGrid *grid = bed.inspector.PropList;
            QVERIFY2(grid->topLevelItemCount() > 0, qPrintable(reportClass.Name));
            // Opening every row makes the child rows; each has its name.
            for (int i = 0; i < grid->topLevelItemCount(); ++i) {
                QTreeWidgetItem *row = grid->topLevelItem(i);
                row->setExpanded(true);
                for (int c = 0; c < row->childCount(); ++c)
                    QVERIFY(!row->child(c)->text(0).isEmpty());
            }
            grid->grab();
            // Emptying the selection first means the grid no longer shows the object when the
            // unique_ptr destroys it at the end of the round.
            bed.inspector.SetSelection({});
        }
    }

    void aFloatingInspectorOnlyHidesWhenClosed()
    {
        // Without a parent the inspector is a tool window of its own. It lives on the stack here,
        // so closing must hide it and never delete it.
        TObjectInspector floating;
        QVERIFY(floating.windowFlags().testFlag(Qt::Tool));
        floating.show();
        floating.close();
        QVERIFY(floating.isHidden());
    }
};

// The widgets need the application object that QTEST_MAIN creates. The moc output is included
// because a class with Q_OBJECT is declared in this source file.
QTEST_MAIN(ObjectInspectorTest)
#include "test_ObjectPropertiesPanel.moc"
