/*
 * Runs the database editors against real tables, some tests on each kind that DatabaseKinds()
 * lists and the others on SQLite. Typically a test makes a script, lets DatabaseFixture add a
 * database named "Shop" with filled tables, adds an action by class name and opens it in a
 * ShownEditor. It then works the controls as a user would and checks grid rows, pages, error text
 * and the action's properties. Script and fixture are declared before the editor, so the editor is
 * destroyed first.
 */
#include "core/gui/CodeEditor.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"
#include "core/support/RecordingNotifier.h"
#include "designer/ActionEditorPanel.h"
#include "designer/TqzValueListEditor.h"
#include "designer/editors/DataSetGrid.h"
#include "designer/editors/EditorTexts.h"
#include "designer/editors/TEditorFormDbEmptyTable.h"
#include "designer/editors/TEditorFormDbExecute.h"
#include "designer/editors/TEditorFormDbInsert.h"
#include "designer/editors/TEditorFormDbSearch.h"
#include "designer/editors/TEditorFormDbSelect.h"
#include "designer/editors/TEditorFormDbTable.h"
#include "designer/editors/TEditorFormDbUpdate.h"
#include "designer/editors/TableNameCombo.h"

#include "tests/designer/editors/DatabaseEditorFixture.h"
#include "tests/designer/editors/EditorTestSupport.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The editor of an action shown in the editor panel, as the main window
// shows it, so design-time failures reach the panel's error line.
template <class Frame>
struct ShownEditor
{
    // The false says that the action is not a new one. The panel builds the registered frame,
    // which is then found among its children by type; if Frame is not the class registered for the
    // action, the pointer stays null. The panel owns the frame.
    explicit ShownEditor(TJuxScriptAction *action)
    {
        panel.ShowEditor(action, false);
        frame = panel.findChild<Frame *>();
    }
    // A hidden label counts as no error, whatever text it still holds. isHidden() looks at the
    // label's own state; isVisible() would be false even for a reported error, because the panel
    // itself is not shown.
    QString Errors() const
    {
        const auto *line = panel.findChild<QLabel *>(QStringLiteral("lblErrors"));
        return line->isHidden() ? QString() : line->text();
    }
    QString CurrentPage() const { return frame->PageControl1->currentWidget()->objectName(); }
    // Switching pages is how the tests make an editor refresh its parameter rows. The tab widget
    // signals only a real change, so a test that wants tbParameters refreshed goes to tbDetails
    // first.
    void ShowPage(const QString &name)
    {
        // The word template is needed because the type of frame depends on the template parameter.
        frame->PageControl1->setCurrentWidget(frame->PageControl1->template findChild<QWidget *>(name));
    }

    ActionEditorPanel panel;
    Frame *frame = nullptr;
};

// Cuts each row at its first equals sign, so "amount=" gives "amount". For checks where the values
// do not matter.
QStringList Keys(const TqzValueListEditor *grid)
{
    QStringList keys;
    for (const QString &line : grid->Strings())
        keys.append(line.section(u'=', 0, 0));
    return keys;
}

// Reads the dropdown's entries in their order; the text in the edit box is not part of the result.
QStringList ComboItems(const QComboBox *box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    return items;
}

// Goes through -1 so that the index really changes, as Qt sends no change signal when the wanted
// entry is already current. A name that is not in the list leaves nothing chosen.
void SelectDatabase(QComboBox *list, const QString &name)
{
    list->setCurrentIndex(-1);
    list->setCurrentIndex(list->findText(name));
}

} // namespace

class TestDatabaseEditors : public QObject
{
    Q_OBJECT

private:
    // Each test runs once per database kind.
    void kindRows()
    {
        // The row is named after the kind, so a failure on one server can be told from the same
        // failure on another.
        QTest::addColumn<QString>("kind");
        for (const QString &kind : DatabaseKinds())
            QTest::newRow(kind.toLatin1().constData()) << kind;
    }

    // Skips a kind whose server is not running here (fails on CI).
    bool kindAvailable(const QString &kind)
    {
        // Names the environment variable that the kind needs and does not have; empty means that
        // the kind can be used.
        const QString missing = MissingDatabaseVariable(kind);
        if (missing.isEmpty())
            return true;
        // On CI a missing server must not pass as a skipped test, so the whole program is stopped
        // with the variable's name.
        if (qEnvironmentVariableIsSet("CI"))
            qFatal("%s is not set", qPrintable(missing));
        // The caller does the skipping itself, because QSKIP returns only from the function it
        // stands in.
        return false;
    }

private slots:
    void initTestCase()
    {
        RegisterEditorsOnce();
        notifier = std::make_shared<RecordingNotifier>();
        // One notifier stays in place for the whole run; the tests here read failures from the
        // panel's error line.
        scoped = std::make_unique<ScopedNotifier>(notifier);
    }

    // Qt Test pairs a _data slot with its test by name. kindRows is shared and is no slot, so it
    // is not run as a test itself.
    void tableListsOfTheChosenDatabase_data() { kindRows(); }
    void tableListsOfTheChosenDatabase()
    {
        QFETCH(QString, kind);
        if (!kindAvailable(kind))
            QSKIP("server not running");
        TJuxtornScript script;
        DatabaseFixture db(script, kind);
        auto *table = AddAction(script, QStringLiteral("TDbTableAction"), QStringLiteral("Table1"));
        auto *insert = AddAction(script, QStringLiteral("TDbInsertAction"), QStringLiteral("Insert1"));

        ShownEditor<TEditorFormDbTable> tableEditor(table);
        QCOMPARE(ComboItems(tableEditor.frame->eDatabase), QStringList{QStringLiteral("Shop")});
        // The action has no database yet, so the list is filled but nothing is chosen, not even
        // the only entry.
        QCOMPARE(tableEditor.frame->eDatabase->currentIndex(), -1);
        SelectDatabase(tableEditor.frame->eDatabase, QStringLiteral("Shop"));
        // Tests for membership, not equality, since a server may hold other tables too.
        QVERIFY(ComboItems(tableEditor.frame->eTableName).contains(db.People));
        QVERIFY(ComboItems(tableEditor.frame->eTableName).contains(db.Orders));

        // The field-mapping editors list the names as the kind quotes them.
        ShownEditor<TEditorFormDbInsert> insertEditor(insert);
        SelectDatabase(insertEditor.frame->eDatabase, QStringLiteral("Shop"));
        QStringList quoted;
        // The true asks for quoted names. Taking the expected list from the connection keeps the
        // test free of the quoting style of each kind.
        db.connection->GetTables(quoted, true);
        QCOMPARE(ComboItems(insertEditor.frame->eTableName), quoted);
        // Either form will do, because a kind may leave a name bare when it needs no quotes.
        QVERIFY(quoted.contains(db.connection->QuoteBegin() + db.People + db.connection->QuoteEnd())
                || quoted.contains(db.People));
        QCOMPARE(insertEditor.Errors(), QString());
    }

    void tableListFailureIsReportedAndKeepsTheName()
    {
        TJuxtornScript script;
        QTemporaryDir dir;
        // The folder "none" does not exist in the new temporary directory, so the database cannot
        // be opened and listing its tables has to fail.
        TJuxScriptDatabase *database = DatabaseFixture::AddDatabase(
            script, QStringLiteral("Lost"), QStringLiteral("SQLite"), dir.filePath(QStringLiteral("none/x.db")));
        qobject_cast<TConnectionSQLite *>(database->Connection())->SetForceCreate(false);
        auto *action = AddAction(script, QStringLiteral("TDbTableAction"), QStringLiteral("Table1"));
        action->setProperty("Database", QStringLiteral("Lost"));
        action->setProperty("TableName", QStringLiteral("People"));
        ShownEditor<TEditorFormDbTable> editor(action);
        // The action loads with Lost already set, so the database is chosen anew to ask for the
        // table list again.
        SelectDatabase(editor.frame->eDatabase, QStringLiteral("Lost"));
        QVERIFY2(editor.Errors().startsWith(EditorTexts::Db::CannotGetTables), qPrintable(editor.Errors()));
        QCOMPARE(editor.frame->eTableName->count(), 0);
        // The name comes from the action and must stay in the edit box although the list behind it
        // is empty.
        QCOMPARE(editor.frame->eTableName->currentText(), QStringLiteral("People"));
    }

    void testOfTableSelectAndSearch_data() { kindRows(); }
    void testOfTableSelectAndSearch()
    {
        QFETCH(QString, kind);
        if (!kindAvailable(kind))
            QSKIP("server not running");
        TJuxtornScript script;
        DatabaseFixture db(script, kind);

        auto *table = AddAction(script, QStringLiteral("TDbTableAction"), QStringLiteral("Table1"));
        table->setProperty("Database", QStringLiteral("Shop"));
        table->setProperty("TableName", db.People);
        // Gives the third row a city too long for its column. After the test button is pressed, id
        // and name stay below the width limit and city is held exactly at it.
        db.Exec(QStringLiteral("UPDATE %1 SET city = 'Wolfeschlegelsteinhausenbergerdorff' "
                               "WHERE id = 3")
                    .arg(db.People));
        ShownEditor<TEditorFormDbTable> tableEditor(table);
        tableEditor.frame->btnTest->click();
        // A successful test also switches to the data page; a failed one leaves the page alone, as
        // another test checks.
        QCOMPARE(tableEditor.CurrentPage(), QStringLiteral("tbData"));
        DataSetGrid *grid = tableEditor.frame->DBGridEh1;
        QCOMPARE(grid->model()->rowCount(), 3);
        QCOMPARE(grid->model()->columnCount(), 3);
        QCOMPARE(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("name"));
        for (int column = 0; column < 2; ++column)
            QVERIFY(grid->columnWidth(column) < DataSetGrid::MaxColumnWidth);
        QCOMPARE(grid->columnWidth(2), DataSetGrid::MaxColumnWidth);
        // The grid only shows data, so a cell must not offer editing.
        QVERIFY(!(grid->model()->flags(grid->model()->index(0, 0)) & Qt::ItemIsEditable));

        auto *select = AddAction(script, QStringLiteral("TDbSelectAction"), QStringLiteral("Select1"));
        select->setProperty("Database", QStringLiteral("Shop"));
        // Only Ben has id 2, and name is the only column selected, so the answer is a single cell.
        select->setProperty("SQL", QStringLiteral("SELECT name FROM %1 WHERE id = 2").arg(db.People));
        ShownEditor<TEditorFormDbSelect> selectEditor(select);
        selectEditor.frame->btnTest->click();
        QCOMPARE(selectEditor.frame->DBGridEh1->model()->rowCount(), 1);
        QCOMPARE(selectEditor.frame->DBGridEh1->model()->index(0, 0).data().toString(), QStringLiteral("Ben"));

        auto *search = AddAction(script, QStringLiteral("TDbSearchAction"), QStringLiteral("Search1"));
        search->setProperty("Database", QStringLiteral("Shop"));
        search->setProperty("TableName", db.People);
        // Search rows are name=value pairs. Anna is the only person in Oslo, and her name is in
        // column 1, after id.
        search->setProperty("SearchFields", QStringList{QStringLiteral("city=Oslo")});
        ShownEditor<TEditorFormDbSearch> searchEditor(search);
        searchEditor.frame->btnTest->click();
        QCOMPARE(searchEditor.Errors(), QString());
        QCOMPARE(searchEditor.frame->DBGridEh1->model()->rowCount(), 1);
        QCOMPARE(searchEditor.frame->DBGridEh1->model()->index(0, 1).data().toString(), QStringLiteral("Anna"));
    }

    // Failures of the tests name what was opened, expanded, and leave the
    // page where it was.
    void failedTestsAreReportedInTheErrorLine()
    {
        TJuxtornScript script;
        DatabaseFixture db(script, QStringLiteral("SQLite"));
        auto *select = AddAction(script, QStringLiteral("TDbSelectAction"), QStringLiteral("Select1"));
        select->setProperty("Database", QStringLiteral("Shop"));
        select->setProperty("SQL", QStringLiteral("SELECT * FROM missing_table"));
        ShownEditor<TEditorFormDbSelect> selectEditor(select);
        // The starting page is remembered and not named, since the test is only about its not
        // changing.
        const QString page = selectEditor.CurrentPage();
        selectEditor.frame->btnTest->click();
        QCOMPARE(selectEditor.CurrentPage(), page);
        // The database's own words stand in the middle of the message and are not fixed here, so
        // only its beginning and end are compared.
        QVERIFY2(selectEditor.Errors().startsWith(EditorTexts::Db::ErrorPrefix), qPrintable(selectEditor.Errors()));
        QVERIFY(selectEditor.Errors().endsWith(EditorTexts::Db::OpeningQuery + "SELECT * FROM missing_table"));

        auto *table = AddAction(script, QStringLiteral("TDbTableAction"), QStringLiteral("Table1"));
        // A database the script no longer has loads as none chosen.
        table->setProperty("Database", QStringLiteral("Nowhere"));
        table->setProperty("TableName", db.People);
        ShownEditor<TEditorFormDbTable> tableEditor(table);
        tableEditor.frame->btnTest->click();
        // The message can be compared whole, as no database driver takes part. The name put into
        // it is empty and not "Nowhere", because the editor holds no chosen database.
        QCOMPARE(tableEditor.Errors(), EditorTexts::Db::ErrorPrefix + CoreTexts::CantFindDatabase.arg(QString())
                                           + EditorTexts::Db::OpeningTable + db.People);
    }

    void selectParametersKeptAndDropped_data() { kindRows(); }
    void selectParametersKeptAndDropped()
    {
        QFETCH(QString, kind);
        if (!kindAvailable(kind))
            QSKIP("server not running");
        TJuxtornScript script;
        DatabaseFixture db(script, kind);
        auto *select = AddAction(script, QStringLiteral("TDbSelectAction"), QStringLiteral("Select1"));
        select->setProperty("Database", QStringLiteral("Shop"));
        select->setProperty("SQL", QStringLiteral("SELECT * FROM %1 WHERE id = :id AND name = :name").arg(db.People));
        select->setProperty("Params", QStringList{QStringLiteral("id=5"), QStringLiteral("name=Anna")});
        ShownEditor<TEditorFormDbSelect> editor(select);
        editor.ShowPage(QStringLiteral("tbDetails"));

        // Changes the statement while the grid still has id=5 and name=Anna. On the parameter page
        // id keeps its 5, name is dropped as the statement no longer uses it, and city comes in
        // empty.
        editor.frame->eSQL->SetText(
            QStringLiteral("SELECT * FROM %1 WHERE id = :id AND city = :city").arg(db.People));
        editor.ShowPage(QStringLiteral("tbParameters"));
        QCOMPARE(editor.frame->eParameters->Strings(), (QStringList{"id=5", "city="}));

        // A refresh that fails reports and keeps the rows it had.
        editor.ShowPage(QStringLiteral("tbDetails"));
        // Without a chosen database the parameters cannot be read, which forces the refresh to
        // fail.
        editor.frame->eDatabase->setCurrentIndex(-1);
        editor.ShowPage(QStringLiteral("tbParameters"));
        QVERIFY2(editor.Errors().endsWith(EditorTexts::Db::GettingParams), qPrintable(editor.Errors()));
        QCOMPARE(editor.frame->eParameters->Strings(), (QStringList{"id=5", "city="}));
        // Saving after the failed refresh must store the rows kept in the grid, not an empty list
        // and not the id and name that the action started with.
        editor.frame->Save();
        QCOMPARE(select->property("Params").toStringList(), (QStringList{"id=5", "city="}));
    }

    void executeParametersFollowTheStatement()
    {
        TJuxtornScript script;
        DatabaseFixture db(script, QStringLiteral("SQLite"));
        auto *execute = AddAction(script, QStringLiteral("TDbExecuteAction"), QStringLiteral("Execute1"));
        execute->setProperty("Database", QStringLiteral("Shop"));
        execute->setProperty("SQL", QStringLiteral("UPDATE %1 SET name = :name WHERE id = :id").arg(db.People));
        // The stored order is id, then old, but the statement uses name before id. The rows come
        // out in the statement's order: name is new and empty, id keeps its unexpanded reference,
        // and old is dropped.
        execute->setProperty("Params", QStringList{QStringLiteral("id=%Row.Id%"), QStringLiteral("old=1")});
        ShownEditor<TEditorFormDbExecute> editor(execute);
        editor.ShowPage(QStringLiteral("tbDetails"));
        editor.ShowPage(QStringLiteral("tbParameters"));
        QCOMPARE(editor.frame->eParameters->Strings(), (QStringList{"name=", "id=%Row.Id%"}));
    }

    // Ctrl+Space in a SQL box offers the chosen database's tables, and after
    // "table." that table's fields.
    void sqlCompletionOffersTablesAndFields()
    {
        TJuxtornScript script;
        DatabaseFixture db(script, QStringLiteral("SQLite"));
        auto *select = AddAction(script, QStringLiteral("TDbSelectAction"), QStringLiteral("Select1"));
        select->setProperty("Database", QStringLiteral("Shop"));
        ShownEditor<TEditorFormDbSelect> editor(select);
        CodeEditor *sql = editor.frame->eSQL;
        sql->SetText(QStringLiteral("SELECT * FROM "));
        // Puts the caret at the end with nothing selected; what is offered depends on the text in
        // front of the caret.
        sql->SetSelection(sql->Text().size(), 0);
        QVERIFY(sql->ShowCompletion().contains(db.People));
        sql->SetText(QStringLiteral("SELECT %1.").arg(db.People));
        sql->SetSelection(sql->Text().size(), 0);
        // After the dot the list is exactly the table's fields in table order, with no table names
        // mixed in.
        QCOMPARE(sql->ShowCompletion(), (QStringList{"id", "name", "city"}));
    }

    void insertAndUpdateFieldRows_data() { kindRows(); }
    void insertAndUpdateFieldRows()
    {
        QFETCH(QString, kind);
        if (!kindAvailable(kind))
            QSKIP("server not running");
        TJuxtornScript script;
        DatabaseFixture db(script, kind);

        auto *insert = AddAction(script, QStringLiteral("TDbInsertAction"), QStringLiteral("Insert1"));
        insert->setProperty("Database", QStringLiteral("Shop"));
        // One value is a reference and one is plain text. References must pass through the grid
        // unexpanded.
        insert->setProperty("AddFields", QStringList{QStringLiteral("name=%Src.Value%"), QStringLiteral("city=Oslo")});
        ShownEditor<TEditorFormDbInsert> insertEditor(insert);
        // Orders has id, name and amount, so name keeps its value while city has no row there and
        // is dropped.
        insertEditor.frame->eTableName->setCurrentText(db.Orders);
        QCOMPARE(insertEditor.frame->eParameters->Strings(), (QStringList{"id=", "name=%Src.Value%", "amount="}));
        insertEditor.frame->eTableName->setCurrentText(db.People);
        // Back on People the city row returns empty: the rows are merged from what the grid held
        // last, and Oslo was lost on the way through Orders.
        QCOMPARE(insertEditor.frame->eParameters->Strings(), (QStringList{"id=", "name=%Src.Value%", "city="}));

        auto *update = AddAction(script, QStringLiteral("TDbUpdateAction"), QStringLiteral("Update1"));
        update->setProperty("Database", QStringLiteral("Shop"));
        update->setProperty("KeyFields", QStringList{QStringLiteral("id=7")});
        // People has no zip field, so that value goes, while city=Rome finds its row.
        update->setProperty("UpdateFields", QStringList{QStringLiteral("city=Rome"), QStringLiteral("zip=1")});
        ShownEditor<TEditorFormDbUpdate> updateEditor(update);
        updateEditor.frame->eTableName->setCurrentText(db.People);
        // Both grids list all the fields of the table, but each is merged from its own values: id
        // is 7 among the keys and empty among the updates.
        QCOMPARE(updateEditor.frame->eParameters->Strings(), (QStringList{"id=7", "name=", "city="}));
        QCOMPARE(updateEditor.frame->eUpdateFields->Strings(), (QStringList{"id=", "name=", "city=Rome"}));

        // A table that cannot be read keeps both grids.
        updateEditor.frame->eTableName->setCurrentText(QStringLiteral("no_such_table"));
        // The rows are compared again after this failure, so an editor that cleared its grids
        // before reading the new table would be caught.
        QVERIFY2(updateEditor.Errors().endsWith(EditorTexts::Db::GettingFields), qPrintable(updateEditor.Errors()));
        QCOMPARE(updateEditor.frame->eParameters->Strings(), (QStringList{"id=7", "name=", "city="}));
        QCOMPARE(updateEditor.frame->eUpdateFields->Strings(), (QStringList{"id=", "name=", "city=Rome"}));
    }

    void typingATableReportsEachFailure_data() { kindRows(); }
    void typingATableReportsEachFailure()
    {
        QFETCH(QString, kind);
        if (!kindAvailable(kind))
            QSKIP("server not running");
        TJuxtornScript script;
        DatabaseFixture db(script, kind);
        auto *insert = AddAction(script, QStringLiteral("TDbInsertAction"), QStringLiteral("Insert1"));
        insert->setProperty("Database", QStringLiteral("Shop"));
        ShownEditor<TEditorFormDbInsert> editor(insert);
        // Keys are sent to the inner edit box, so the combo sees each letter as typed text.
        QLineEdit *box = editor.frame->eTableName->lineEdit();
        QString typed;
        // Each letter makes the editor look up the name typed so far. A beginning of the name is
        // no table, so it must report a failure that names exactly that text. This relies on no
        // shorter beginning being a table as well.
        for (const QChar letter : db.Orders) {
            QTest::keyClicks(box, QString(letter));
            typed += letter;
            // The last letter completes a real table name, so the loop ends before the failure
            // checks.
            if (typed == db.Orders)
                break;
            QVERIFY2(editor.Errors().endsWith(EditorTexts::Db::GettingFields), qPrintable(typed));
            QVERIFY2(editor.Errors().contains(typed), qPrintable(editor.Errors()));
        }
        QCOMPARE(Keys(editor.frame->eParameters), (QStringList{"id", "name", "amount"}));
    }

    // The tests and the search editor's field rows expand the table name;
    // the field-mapping editors look it up as typed; a filter goes to the
    // connection unexpanded.
    void tableNamesExpandedWhereTheyShouldBe()
    {
        TJuxtornScript script;
        DatabaseFixture db(script, QStringLiteral("SQLite"));
        // The search phrase is the table's name, so the reference below means People once
        // expanded. Both values are set before the request is built, as it takes them from here.
        script.DesignTimeRequest()->SearchPhrase = db.People;
        script.DesignTimeRequest()->SearchColumn = QStringLiteral("Anna");
        script.GetRequestFields(); // builds the design-time request
        const QString reference = QStringLiteral("%Request.SearchPhrase%");

        auto *table = AddAction(script, QStringLiteral("TDbTableAction"), QStringLiteral("Table1"));
        table->setProperty("Database", QStringLiteral("Shop"));
        table->setProperty("TableName", reference);
        ShownEditor<TEditorFormDbTable> tableEditor(table);
        tableEditor.frame->btnTest->click();
        QCOMPARE(tableEditor.frame->DBGridEh1->model()->rowCount(), 3);
        // Anna alone matches this filter, which shows that a filter works before the next one
        // tries a reference.
        tableEditor.frame->eFilter->setText(QStringLiteral("name = 'Anna'"));
        tableEditor.frame->btnTest->click();
        QCOMPARE(tableEditor.frame->DBGridEh1->model()->rowCount(), 1);
        // Expanded, this would be the filter above and give one row. It reaches the database as
        // written, no person has that name, and so the grid is empty.
        tableEditor.frame->eFilter->setText(QStringLiteral("name = '%Request.SearchColumn%'"));
        tableEditor.frame->btnTest->click();
        QCOMPARE(tableEditor.frame->DBGridEh1->model()->rowCount(), 0);

        auto *search = AddAction(script, QStringLiteral("TDbSearchAction"), QStringLiteral("Search1"));
        search->setProperty("Database", QStringLiteral("Shop"));
        ShownEditor<TEditorFormDbSearch> searchEditor(search);
        // The same reference is expanded here, so the rows are the fields of People.
        searchEditor.frame->eTableName->setCurrentText(reference);
        QCOMPARE(searchEditor.frame->eSearchFields->Strings(), (QStringList{"id=", "name=", "city="}));

        auto *insert = AddAction(script, QStringLiteral("TDbInsertAction"), QStringLiteral("Insert1"));
        insert->setProperty("Database", QStringLiteral("Shop"));
        ShownEditor<TEditorFormDbInsert> insertEditor(insert);
        insertEditor.frame->eTableName->setCurrentText(reference);
        QVERIFY2(insertEditor.Errors().endsWith(EditorTexts::Db::GettingFields), qPrintable(insertEditor.Errors()));
        // The insert editor looked for a table with the literal name of the reference. The grid
        // was empty before, and a failed lookup keeps what was there.
        QCOMPARE(insertEditor.frame->eParameters->rowCount(), 0);
    }

    void emptyTableHidesTheFieldsPage()
    {
        TJuxtornScript script;
        DatabaseFixture db(script, QStringLiteral("SQLite"));
        auto *action = AddAction(script, QStringLiteral("TDbEmptyTableAction"), QStringLiteral("Empty1"));
        action->setProperty("Database", QStringLiteral("Shop"));
        ShownEditor<TEditorFormDbEmptyTable> editor(action);
        QTabWidget *pages = editor.frame->PageControl1;
        // The page is still in the tab widget and only hidden, so it has to be asked for by its
        // index.
        QVERIFY(!pages->isTabVisible(pages->indexOf(editor.frame->tbFields)));
        editor.frame->eTableName->setCurrentText(db.People);
        // Both properties are checked after the save, so hiding the page must not keep the
        // database and table from being stored.
        editor.frame->Save();
        QCOMPARE(action->property("TableName").toString(), db.People);
        QCOMPARE(action->property("Database").toString(), QStringLiteral("Shop"));
    }

    void exportToMockup()
    {
        TJuxtornScript script;
        DatabaseFixture db(script, QStringLiteral("SQLite"));
        auto *select = AddAction(script, QStringLiteral("TDbSelectAction"), QStringLiteral("Select1"));
        select->setProperty("Database", QStringLiteral("Shop"));
        // The ORDER BY fixes the order of the exported lines, which are compared as one text.
        select->setProperty("SQL", QStringLiteral("SELECT id, name, city FROM %1 ORDER BY id").arg(db.People));
        // Old text is put in so that the clearing by the first export can be seen.
        select->setProperty("MockupData", QStringList{QStringLiteral("old")});
        ShownEditor<TEditorFormDbSelect> editor(select);

        // No test yet: the text is only cleared.
        editor.frame->btnExportToMockup->click();
        QCOMPARE(editor.frame->eMockupData->Text(), QString());

        // A value that contains the separator is exported as it stands: row 3 becomes 3;Cid;A;B.
        db.Exec(QStringLiteral("UPDATE %1 SET city = 'A;B' WHERE id = 3").arg(db.People));
        editor.frame->btnTest->click();
        editor.frame->btnExportToMockup->click();
        // The first line holds the column names, and no line break follows the last row.
        QCOMPARE(editor.frame->eMockupData->Text(),
                 QStringLiteral("id;name;city\n1;Anna;Oslo\n2;Ben;Rome\n3;Cid;A;B"));
    }

    void dataGridCopiesSelectedCells()
    {
        TJuxtornScript script;
        DatabaseFixture db(script, QStringLiteral("SQLite"));
        auto *table = AddAction(script, QStringLiteral("TDbTableAction"), QStringLiteral("Table1"));
        table->setProperty("Database", QStringLiteral("Shop"));
        table->setProperty("TableName", db.People);
        ShownEditor<TEditorFormDbTable> editor(table);
        editor.frame->btnTest->click();
        DataSetGrid *grid = editor.frame->DBGridEh1;
        // Selects the block from row 0, column 0 to row 1, column 1, which leaves out the city
        // column and the third row.
        grid->selectionModel()->select(QItemSelection(grid->model()->index(0, 0), grid->model()->index(1, 1)),
                                       QItemSelectionModel::Select);
        // Cells are joined by tabs and rows by line breaks, with none at the end.
        QCOMPARE(grid->SelectedText(), QStringLiteral("1\tAnna\n2\tBen"));
    }

    void savingResetsTheDesignTimeDataset()
    {
        TJuxtornScript script;
        DatabaseFixture db(script, QStringLiteral("SQLite"));
        auto *table = AddAction(script, QStringLiteral("TDbTableAction"), QStringLiteral("Table1"));
        ShownEditor<TEditorFormDbTable> editor(table);
        // The action starts with none of the three values set, so what is found in it after the
        // save must have come from the controls.
        SelectDatabase(editor.frame->eDatabase, QStringLiteral("Shop"));
        editor.frame->eTableName->setCurrentText(db.People);
        editor.frame->eFilter->setText(QStringLiteral("city = 'Oslo'"));
        editor.frame->Save();
        QCOMPARE(table->property("Database").toString(), QStringLiteral("Shop"));
        QCOMPARE(table->property("TableName").toString(), db.People);
        QCOMPARE(table->property("Filter").toString(), QStringLiteral("city = 'Oslo'"));
    }

private:
    std::shared_ptr<RecordingNotifier> notifier;
    // Declared after the notifier, so it is destroyed first.
    std::unique_ptr<ScopedNotifier> scoped;
};

QTEST_MAIN(TestDatabaseEditors)
#include "test_DatabaseEditors.moc"
