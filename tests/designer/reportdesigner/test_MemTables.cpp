/*
 * Tests the dialogs that define a report's memory tables and the string grid in which their fields
 * are typed. TMemTablesForm lists the tables and opens TMemTablesEditForm to add, edit or copy
 * one; the report changes only when that dialog accepts its rows. The modal dialogs are operated
 * by handlers registered before the button is clicked, and questions are answered through the
 * bed's notifier, which also records the messages. The last tests use the grid alone, with its
 * rules for adding, deleting, inserting and moving rows.
 */
#include "designer/reportdesigner/ReportDesignerDialogs.h"
#include "designer/reportdesigner/TMemTablesEditForm.h"
#include "designer/reportdesigner/TMemTablesForm.h"
#include "designer/reportdesigner/TqzStringGrid.h"
#include "designer/reportdesigner/TqzrDesignForm.h"
#include "designer/reportdesigner/TqzrReportDesigner.h"
#include "report/TqzrMemDataset.h"
#include "report/TqzrMemTables.h"
#include "report/TqzrReport.h"
#include "report/TqzrVariable.h"

#include "tests/designer/reportdesigner/ReportDesignerTestBed.h"
#include "tests/support/ModalDialogs.h"

#include <QAction>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

using Row = QStringList; // field name, data type, size

// The grid keeps at least one row. A row with fewer texts than the grid has columns is filled up
// with empty cells, since value() returns an empty string past the end.
void SetRows(TqzStringGrid *grid, const QList<Row> &rows)
{
    grid->setRowCount(qMax<int>(rows.size(), 1));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            grid->SetCell(r, c, rows.at(r).value(c));
}

QList<Row> Rows(const TqzStringGrid *grid)
{
    QList<Row> rows;
    for (int r = 0; r < grid->rowCount(); ++r)
        rows.append({grid->Cell(r, 0), grid->Cell(r, 1), grid->Cell(r, 2)});
    return rows;
}

// Name, data type index and size of each field.
QStringList FieldTexts(const TqzrMemTable &table)
{
    // The type is written as its number, so "Qty 1 250" is a field Qty of type index 1 with size
    // 250.
    QStringList texts;
    for (const TTxtField &field : *table.Fields())
        texts.append(QStringLiteral("%1 %2 %3").arg(field.FieldName()).arg(int(field.DataType())).arg(field.Size()));
    return texts;
}

// Puts the table straight into the report, past the dialogs. An open list window does not learn of
// it, and the tests therefore build a new one afterwards. Each field is a string of size 10, shown
// as "a 0 10".
TqzrMemTable *AddTable(TqzrReport &report, const QString &name, const QStringList &fields)
{
    TqzrMemTable *table = report.MemTables()->Add();
    table->SetName(name);
    for (const QString &field : fields)
        table->Fields()->Add(field, tdtString, 10);
    return table;
}

QStringList TableNames(const TqzrReport &report)
{
    QStringList names;
    for (int i = 0; i < report.MemTables()->count(); ++i)
        names.append(report.MemTables()->Items(i)->Name());
    return names;
}

QStringList Lines(const QListWidget *list)
{
    QStringList lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append(list->item(i)->text());
    return lines;
}

// Fills the definition dialog that shows and confirms it; a refused OK
// cancels it so the command ends.
void WhenDefinitionShows(const QString &name, const QList<Row> &rows, QString *caption = nullptr,
                         QList<Row> *shownRows = nullptr, QString *shownName = nullptr)
{
    // Captures by value because this function returns before the dialog appears. The pointers must
    // lead to variables of the caller that still exist when the dialog is shown.
    WhenModalShows([=](QWidget *modal) {
        auto *dialog = qobject_cast<TMemTablesEditForm *>(modal);
        QVERIFY(dialog);
        // What the dialog offers is read before anything is typed into it; afterwards the original
        // rows and name would be gone.
        if (caption)
            *caption = dialog->windowTitle();
        if (shownRows)
            *shownRows = Rows(dialog->eFields);
        if (shownName)
            *shownName = dialog->eName->text();
        dialog->eName->setText(name);
        // An empty list means that the offered rows are confirmed as they are, which the copy test
        // uses.
        if (!rows.isEmpty())
            SetRows(dialog->eFields, rows);
        dialog->btnOK->click();
        // A refused OK leaves the dialog open. Without the reject its modal loop would go on and
        // the click that opened it would not return.
        if (dialog->isVisible())
            dialog->reject();
    });
}

struct ListSession
{
    // The designer gets its report before the list window is built, because the window takes what
    // it lists from the designer.
    ListSession()
    {
        designer.SetReport(&report);
        form = std::make_unique<TMemTablesForm>(designer);
        form->show();
    }

    TqzrReport report;
    TqzrReportDesigner designer;
    // Declared last and so destroyed first, while the designer and the report it works on still
    // exist. A pointer is used so that a test can replace the window after changing the report.
    std::unique_ptr<TMemTablesForm> form;
};

} // namespace

class TestMemTables : public QObject
{
    Q_OBJECT

private slots:
    void theDefinitionDialogChecksItsRows_data()
    {
        // Each row is one faulty definition together with the single message it must lead to.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "" << QList<Row>{{"id", "Integer", "4"}} << "Define name.";
        // Field names are compared without regard to case, and the message gives the name as typed
        // in the later row.
        QTest::newRow("same name in another case")
            << "T" << QList<Row>{{"id", "Integer", "4"}, {"ID", "String", "5"}} << "Field with name ID already exists.";
        // An empty field name is reported as if it existed already; the two spaces in the message
        // are where the name would stand.
        QTest::newRow("the empty row") << "T" << QList<Row>{{"", "", ""}} << "Field with name  already exists.";
        QTest::newRow("unknown type") << "T" << QList<Row>{{"id", "Blob", "4"}} << "Unknown Data Type.";
        // The limits 1 and 250 are both allowed, so 0 and 251 are the nearest values that fail.
        // Text that is no number gets the same message.
        QTest::newRow("size 0") << "T" << QList<Row>{{"id", "String", "0"}} << "Insert size between 1 and 250.";
        QTest::newRow("size 251") << "T" << QList<Row>{{"id", "String", "251"}}
                                  << "Insert size between 1 and 250.";
        QTest::newRow("size not a number") << "T" << QList<Row>{{"id", "String", "ten"}}
                                           << "Insert size between 1 and 250.";
        // The size of row 1 and the repeated name in row 2 are both wrong. The size message shows
        // that a row is checked completely before the next one is looked at.
        QTest::newRow("first failing row wins")
            << "T" << QList<Row>{{"a", "Bool", "x"}, {"a", "String", "1"}} << "Insert size between 1 and 250.";
    }

    void theDefinitionDialogChecksItsRows()
    {
        QFETCH(QString, name);
        QFETCH(QList<Row>, rows);
        QFETCH(QString, message);
        ReportDesignerTestBed bed;
        TqzrReport report;
        TMemTablesEditForm dialog(&report);
        dialog.show();
        dialog.eName->setText(name);
        SetRows(dialog.eFields, rows);
        dialog.btnOK->click();
        // Comparing the whole list also shows that checking stops at the first fault and does not
        // report one after another.
        QCOMPARE(bed.MessageTexts(), QStringList{message});
        QCOMPARE(bed.notifier->Messages().first().Image, mbiError);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(dialog.eName->text(), name);
        // A refused OK must leave the typed rows as they were, so the user can correct them.
        QCOMPARE(Rows(dialog.eFields), rows);
    }

    void okStoresTheRowsWithTypeIndexAndSize()
    {
        ReportDesignerTestBed bed;
        TqzrReport report;
        TMemTablesEditForm dialog(&report);
        // A new definition starts with one row to type in.
        QCOMPARE(dialog.eFields->rowCount(), 1);
        QCOMPARE(dialog.eFields->horizontalHeaderItem(0)->text(), QString("Field Name"));
        QCOMPARE(dialog.eFields->horizontalHeaderItem(1)->text(), QString("Data Type"));
        QCOMPARE(dialog.eFields->horizontalHeaderItem(2)->text(), QString("Size"));
        QCOMPARE(dialog.eFields->EditStyleOf(1), esPickList);
        // Only these five types are offered, and their order matches the type numbers 0 to 4 seen
        // in the stored fields below.
        QCOMPARE(dialog.eFields->PickList(1), (QStringList{"String", "Integer", "Float", "Date", "Bool"}));
        QCOMPARE(dialog.eFields->EditStyleOf(0), esSimple);
        dialog.show();
        dialog.eName->setText(QStringLiteral("Orders"));
        // Type names are accepted in any case: "string" is stored as 0 and "INTEGER" as 1. Qty
        // uses the upper limit of 250. Bool with 1 and Float with 12 are valid entries but too
        // narrow for their types, so they become 2 and 15.
        SetRows(dialog.eFields, {{"Name", "string", "30"}, {"Qty", "INTEGER", "250"}, {"Paid", "Bool", "1"},
                                 {"Price", "Float", "12"}, {"Due", "Date", "10"}});
        dialog.btnOK->click();
        QVERIFY(bed.MessageTexts().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.Table().Name(), QString("Orders"));
        // A size below the type's least width is raised to it.
        QCOMPARE(FieldTexts(dialog.Table()),
                 (QStringList{"Name 0 30", "Qty 1 250", "Paid 4 2", "Price 2 15", "Due 3 10"}));
    }

    void aFieldOfATypeTheDialogDoesNotOfferIsKept()
    {
        ReportDesignerTestBed bed;
        TqzrReport report;
        // The table belongs to no report; LoadTable needs only its name and fields.
        TqzrMemTable source;
        source.SetName(QStringLiteral("Log"));
        // Size 0 is below the least width of the type, so the dialog must show that width in its
        // place.
        source.Fields()->Add(QStringLiteral("At"), tdtDateTime, 0);
        source.Fields()->Add(QStringLiteral("Amount"), tdtCurrency, 20);
        TMemTablesEditForm dialog(&report);
        dialog.LoadTable(source);
        const quint16 dateTimeWidth = TTxtField::MinimumWidth(tdtDateTime);
        QCOMPARE(Rows(dialog.eFields),
                 (QList<Row>{{"At", "DateTime", QString::number(dateTimeWidth)}, {"Amount", "Currency", "20"}}));
        dialog.show();
        dialog.btnOK->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The types survive an OK without changes although the pick list does not contain them.
        // Losing them would turn existing tables into something else just by opening the dialog.
        QCOMPARE(dialog.Table().Fields()->GetItem(0).DataType(), tdtDateTime);
        QCOMPARE(dialog.Table().Fields()->GetItem(1).DataType(), tdtCurrency);

        // Another row cannot take such a type by its name.
        TMemTablesEditForm fresh(&report);
        fresh.show();
        fresh.eName->setText(QStringLiteral("X"));
        SetRows(fresh.eFields, {{"At", "DateTime", "20"}});
        fresh.btnOK->click();
        QCOMPARE(bed.MessageTexts(), QStringList{"Unknown Data Type."});
    }

    void theNameIsCheckedAgainstTheReportOnlyWhenItChanged()
    {
        ReportDesignerTestBed bed;
        TqzrReport report;
        TqzrVariable *variable = report.Variables()->Add();
        variable->SetName(QStringLiteral("Total"));
        TqzrMemTable *orders = AddTable(report, QStringLiteral("Orders"), {"id"});

        TMemTablesEditForm renamed(&report);
        renamed.LoadTable(*orders);
        renamed.show();
        // The name at loading time is remembered and decides later whether the typed name counts
        // as changed.
        QCOMPARE(renamed.OrgName, QString("Orders"));
        renamed.eName->setText(QStringLiteral("total"));
        renamed.btnOK->click();
        // Variables and memory tables share one set of names, compared without regard to case, so
        // "total" collides with the variable Total.
        QCOMPARE(bed.MessageTexts(), QStringList{"A component named total already exists"});
        QVERIFY(renamed.isVisible());

        TMemTablesEditForm kept(&report);
        kept.LoadTable(*orders);
        kept.show();
        // "Orders" does exist in the report, as this very table. Since the name was not changed it
        // is not looked up, and the dialog can be confirmed.
        kept.btnOK->click();
        QCOMPARE(kept.result(), int(QDialog::Accepted));

        // Only the case changes: still the table's own name.
        TMemTablesEditForm recased(&report);
        recased.LoadTable(*orders);
        recased.show();
        recased.eName->setText(QStringLiteral("ORDERS"));
        recased.btnOK->click();
        QCOMPARE(recased.result(), int(QDialog::Accepted));
        // The one message is from the first dialog; the two that followed raised none.
        QCOMPARE(bed.MessageTexts().size(), 1);
    }

    void addPutsTheTableIntoTheReportOnOkOnly()
    {
        ReportDesignerTestBed bed;
        ListSession session;
        QCOMPARE(session.form->windowTitle(), QString("MemTablesForm"));
        // With no table in the list there is nothing to copy.
        QVERIFY(!session.form->btnCopy->isEnabled());

        // Cancelled: nothing changes.
        WhenModalShows([](QWidget *modal) {
            auto *dialog = qobject_cast<TMemTablesEditForm *>(modal);
            dialog->eName->setText(QStringLiteral("Lost"));
            SetRows(dialog->eFields, {{"a", "String", "5"}});
            dialog->btnCancel->click();
        });
        session.form->btnAdd->click();
        QVERIFY(TableNames(session.report).isEmpty());
        // A cancelled dialog must not mark the report as changed either.
        QVERIFY(!session.designer.IsModified());

        // Refused, then cancelled: nothing changes either.
        WhenDefinitionShows(QStringLiteral("Bad"), {{"a", "String", "0"}});
        session.form->btnAdd->click();
        // The size 0 makes OK fail, after which the helper cancels, so a table called Bad must not
        // be left over.
        QVERIFY(TableNames(session.report).isEmpty());

        QString caption;
        WhenDefinitionShows(QStringLiteral("Orders"), {{"id", "Integer", "12"}, {"name", "String", "40"}}, &caption);
        session.form->btnAdd->click();
        QCOMPARE(caption, QString("Add memory table"));
        QCOMPARE(TableNames(session.report), QStringList{"Orders"});
        QCOMPARE(FieldTexts(*session.report.MemTables()->Items(0)), (QStringList{"id 1 12", "name 0 40"}));
        QCOMPARE(Lines(session.form->eList), QStringList{"Orders"});
        // The new table becomes the current line, which in turn makes copying possible.
        QCOMPARE(session.form->eList->currentRow(), 0);
        QVERIFY(session.form->btnCopy->isEnabled());
        QVERIFY(session.designer.IsModified());

        // A second table of the same name is refused by the report.
        WhenDefinitionShows(QStringLiteral("orders"), {{"x", "String", "1"}});
        session.form->btnAdd->click();
        // Only the last message is compared, because the refused size earlier in this test left
        // one too.
        QCOMPARE(bed.MessageTexts().last(), QString("A component named orders already exists"));
        QCOMPARE(TableNames(session.report), QStringList{"Orders"});
    }

    void editRenamesAndReplacesTheFields()
    {
        ReportDesignerTestBed bed;
        ListSession session;
        AddTable(session.report, QStringLiteral("A"), {"x"});
        AddTable(session.report, QStringLiteral("B"), {"y", "z"});
        session.form->hide();
        // The list is read when the window is built, so it is built again to show the two tables
        // added directly to the report.
        session.form = std::make_unique<TMemTablesForm>(session.designer);
        session.form->show();
        QCOMPARE(Lines(session.form->eList), (QStringList{"A", "B"}));
        QCOMPARE(session.form->eList->currentRow(), 0);
        session.form->eList->setCurrentRow(1);

        QString caption;
        QList<Row> shown;
        QString shownName;
        WhenDefinitionShows(QStringLiteral("Bee"), {{"w", "Float", "16"}}, &caption, &shown, &shownName);
        session.form->btnEdit->click();
        QCOMPARE(caption, QString("Edit memory table"));
        QCOMPARE(shownName, QString("B"));
        // The dialog opened with the fields of B, the selected line, and not with those of the
        // first table.
        QCOMPARE(shown, (QList<Row>{{"y", "String", "10"}, {"z", "String", "10"}}));
        // The table keeps its place in the report; it is changed where it stands and not removed
        // and added at the end.
        QCOMPARE(TableNames(session.report), (QStringList{"A", "Bee"}));
        // The new fields replace the old ones completely: y and z are gone and only w is left.
        QCOMPARE(FieldTexts(*session.report.MemTables()->Items(1)), QStringList{"w 2 16"});
        QCOMPARE(Lines(session.form->eList), (QStringList{"A", "Bee"}));
        QVERIFY(session.designer.IsModified());
    }

    void copyOffersTheFieldsUnderAnEmptyName()
    {
        ReportDesignerTestBed bed;
        ListSession session;
        AddTable(session.report, QStringLiteral("Source"), {"a", "b"});
        session.form = std::make_unique<TMemTablesForm>(session.designer);
        session.form->show();
        QString caption;
        QList<Row> shown;
        QString shownName;
        // No rows are passed, so the fields the dialog offers are confirmed unchanged under the
        // new name.
        WhenDefinitionShows(QStringLiteral("Copy1"), {}, &caption, &shown, &shownName);
        session.form->btnCopy->click();
        QCOMPARE(caption, QString("Add memory table"));
        // The name is left empty because that of the source is already taken in the report; the
        // user has to give a new one.
        QCOMPARE(shownName, QString());
        QCOMPARE(shown, (QList<Row>{{"a", "String", "10"}, {"b", "String", "10"}}));
        QCOMPARE(TableNames(session.report), (QStringList{"Source", "Copy1"}));
        QCOMPARE(FieldTexts(*session.report.MemTables()->Items(1)), (QStringList{"a 0 10", "b 0 10"}));
        // The copy is added after its source and becomes the current line.
        QCOMPARE(session.form->eList->currentRow(), 1);
    }

    void deleteAsksOnceForSeveralLines()
    {
        ReportDesignerTestBed bed;
        ListSession session;
        for (const char *name : {"A", "B", "C", "D"})
            AddTable(session.report, QString::fromLatin1(name), {"f"});
        session.form = std::make_unique<TMemTablesForm>(session.designer);
        session.form->show();

        // One line: asked by its text; No keeps it.
        bed.notifier->QueueAnswer(mrNo);
        // The answer was queued beforehand, since the question is asked and answered within this
        // click.
        session.form->btnDelete->click();
        QCOMPARE(bed.MessageTexts(), QStringList{"Delete A?"});
        QCOMPARE(TableNames(session.report).size(), 4);

        // Selects A, B and D, leaving a gap, so that a deletion which loses count of the rows as
        // they move up would remove the wrong table.
        for (int row : {0, 1, 3})
            session.form->eList->item(row)->setSelected(true);
        bed.notifier->QueueAnswer(mrYes);
        // The Delete key in the list must do the same as the button.
        QTest::keyClick(session.form->eList, Qt::Key_Delete);
        QCOMPARE(bed.MessageTexts().last(), QString("Delete selected items?"));
        // One question for the first attempt and one for all three lines together, not one for
        // each line.
        QCOMPARE(bed.MessageTexts().size(), 2);
        QCOMPARE(TableNames(session.report), QStringList{"C"});
        QCOMPARE(Lines(session.form->eList), QStringList{"C"});
        QVERIFY(session.designer.IsModified());
    }

    void theDesignWindowRebuildsTheMemoryDatasetsAfterTheList()
    {
        ReportDesignerTestBed bed;
        TqzrReport report;
        TqzrReportDesigner designer;
        designer.SetReport(&report);
        TqzrDesignForm form(&designer);
        form.show();
        QVERIFY(form.acMemDastasets->isEnabled());
        // Starts at a value no size can have, so the comparison at the end also fails if the list
        // window never appeared.
        int imagesShown = -1;
        // Two modal windows are nested here: the list opened by the action and, from within it,
        // the definition dialog. The handler for the inner one is registered just before the click
        // that opens it.
        WhenModalShows([&](QWidget *modal) {
            auto *list = qobject_cast<TMemTablesForm *>(modal);
            QVERIFY(list);
            imagesShown = int(list->Images.size());
            WhenDefinitionShows(QStringLiteral("Lines"), {{"text", "String", "80"}});
            list->btnAdd->click();
            // The report's datasets are rebuilt only when the list closes.
            QCOMPARE(report.DatasetCount(), 0);
            list->btnClose->click();
        });
        form.acMemDastasets->trigger();
        QCOMPARE(imagesShown, 1);
        QCOMPARE(report.DatasetCount(), 1);
        auto *dataset = qobject_cast<TqzrMemDataset *>(report.GetDataset(0));
        QVERIFY(dataset);
        QCOMPARE(dataset->objectName(), QString("Lines"));
        // Compares addresses: the dataset works on the report's own table and not on a copy of it.
        QCOMPARE(dataset->Dataset(), report.MemTables()->Items(0));
    }

    void theGridAddsAndDropsRowsAsTheCursorWalks()
    {
        TqzStringGrid grid;
        grid.setColumnCount(3);
        grid.setRowCount(1);
        // The rows that come and go with the cursor are expected from this setting, so it is
        // switched on before the keys are sent.
        grid.SetAutoAdd(true);
        grid.show();
        grid.setCurrentCell(0, 0);
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.rowCount(), 1); // an empty row adds none
        // The text is put in the second column to show that any filled cell makes the row count as
        // used, not just the first one.
        grid.SetCell(0, 1, QStringLiteral("x"));
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.currentRow(), 1);
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(grid.currentRow(), 0);
        QCOMPARE(grid.rowCount(), 1); // the empty last row went
    }

    void ctrlDelDeletesOrClearsTheRow()
    {
        TqzStringGrid grid;
        grid.setColumnCount(2);
        SetRows(&grid, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
        grid.show();
        grid.setCurrentCell(1, 1);
        // Deletes "b", and "c" moves up into row 1, where the cursor stays.
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.Cell(1, 0), QString("c"));
        QCOMPARE(grid.currentRow(), 1);
        // Now the last row is deleted, which leaves "a" alone.
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(grid.rowCount(), 1);
        grid.setCurrentCell(0, 0);
        // A grid never loses its only row this way; the key empties the cells instead.
        QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(grid.rowCount(), 1);
        QVERIFY(!grid.RowHasText(0));
    }

    void rowsInsertAndMove()
    {
        TqzStringGrid grid;
        grid.setColumnCount(1);
        SetRows(&grid, {{"a"}, {"b"}, {"c"}});
        grid.setCurrentCell(2, 0);
        grid.InsertRowAt(1);
        QCOMPARE(Rows(&grid).size(), 4);
        // The rows are now a, empty, b, c. The empty one adds nothing to the joined text, so "abc"
        // proves that the others kept their order.
        QCOMPARE(grid.Cell(0, 0) + grid.Cell(1, 0) + grid.Cell(2, 0) + grid.Cell(3, 0), QString("abc"));
        QVERIFY(!grid.RowHasText(1));
        // The cursor keeps its row number and not its content: it stood on "c" and is now on "b".
        QCOMPARE(grid.currentRow(), 2);
        // Takes "c" from the end to the top, and the rows in between move down by one: c, a,
        // empty, b.
        grid.MoveRow(3, 0);
        QCOMPARE(grid.Cell(0, 0), QString("c"));
        QCOMPARE(grid.Cell(1, 0), QString("a"));
    }
};

QTEST_MAIN(TestMemTables)
#include "test_MemTables.moc"
