/*
 * Checks the designer's helpers for empty input boxes, SQL completion and value lists. Completion
 * turns the text before the caret into either a table's columns, when it ends in a name and a dot,
 * or the list of tables, and it is tried both as a plain function and through a code editor. The
 * value list checks follow a refresh in its order: take the strings out, add the new names, then
 * put back the values whose names survived. Messages are read from a recording notifier rather
 * than shown in a box.
 */
#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"
#include "core/gui/CodeEditor.h"
#include "core/support/Exception.h"
#include "designer/DesignerUtils.h"
#include "designer/TqzValueListEditor.h"

#include "tests/designer/DesignerTestSupport.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestDesignerUtils : public QObject
{
    Q_OBJECT

private:
    // Typing "text" and asking for completion at its end.
    static QStringList completion(TConnection &connection, const QString &text)
    {
        return FillSqlCompletion(text, int(text.size()), connection);
    }

private slots:
    void userProperties()
    {
        QVERIFY(!IsUserProperty("Name"));
        QVERIFY(!IsUserProperty("TAG"));
        QVERIFY(IsUserProperty("Value"));
    }

    void anEmptyBoxStopsTheOperation()
    {
        DesignerTestBed bed;
        QWidget dialog;
        auto *other = new QLineEdit(&dialog);
        auto *edit = new QLineEdit(&dialog);
        auto *combo = new QComboBox(&dialog);
        dialog.show();
        other->setFocus();
        // The failed check does two things: it records one error message with the given text, then
        // raises EAbort to stop the caller.
        QVERIFY_THROWS_EXCEPTION(EAbort, CheckEmptyEdit(edit, "Define name"));
        QCOMPARE(bed.notifier->Messages().size(), 1);
        QCOMPARE(bed.notifier->Messages().at(0).Text, QStringLiteral("Define name"));
        QCOMPARE(bed.notifier->Messages().at(0).Caption, QStringLiteral("Error"));
        QCOMPARE(bed.notifier->Messages().at(0).Image, mbiError);
        // The combo box has no items and is not editable, so its current text is empty. Its
        // message is the second one recorded.
        QVERIFY_THROWS_EXCEPTION(EAbort, CheckEmptyCombo(combo, "Define table"));
        QCOMPARE(bed.notifier->Messages().size(), 2);
    }

    void blanksAreNotEmpty()
    {
        DesignerTestBed bed;
        QLineEdit edit(QStringLiteral("  "));
        QComboBox combo;
        combo.setEditable(true);
        // Only an editable combo box takes free text, so without the line above this blank would
        // not become its current text.
        combo.setCurrentText(QStringLiteral(" "));
        CheckEmptyEdit(&edit, "Define name");
        CheckEmptyCombo(&combo, "Define table");
        QVERIFY(bed.notifier->Messages().isEmpty());
    }

    void completionTableName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("table");
        QTest::newRow("plain") << "select Orders." << "Orders";
        // The name is read backwards from the dot. Brackets and the schema's own dot belong to it
        // and are kept as typed, while the blank after "from" ends it.
        QTest::newRow("schema and brackets") << "from dbo.[Orders]." << "dbo.[Orders]";
        // The comma ends the name, but "$" and digits are part of it, so "x,T$1." gives "T$1".
        QTest::newRow("dollar and digits") << "x,T$1." << "T$1";
        // An empty answer means that no table is named at the caret.
        QTest::newRow("no dot") << "select Orders" << "";
        QTest::newRow("start") << "." << "";
    }

    void completionTableName()
    {
        QFETCH(QString, text);
        QFETCH(QString, table);
        QCOMPARE(SqlCompletionTableName(text, int(text.size())), table);
    }

    void completionOnSqlite()
    {
        QTemporaryDir folder;
        TConnectionSQLite connection;
        connection.SetDatabase(folder.filePath("shop.db"));
        connection.SetForceCreate(true);
        connection.Open();
        connection.ExecuteQuery("create table Orders (OrderNo integer, Customer text)", {});
        connection.ExecuteQuery("create table Lines (LineNo integer)", {});
        // Columns come in the order of the table's creation, so this list is compared unsorted.
        QCOMPARE(completion(connection, "select Orders."), QStringList({"OrderNo", "Customer"}));
        // A table the database does not know gives an empty list, not an error and not the list of
        // tables.
        QCOMPARE(completion(connection, "select unknown."), QStringList());
        // The text ends in a blank, so there is no table name and the tables are offered. They are
        // sorted because their order is not part of the check.
        QStringList tables = completion(connection, "select ");
        tables.sort();
        QCOMPARE(tables, QStringList({"Lines", "Orders"}));

        // In a SQL box: Ctrl+Space opens the list, a choice lands at the caret.
        CodeEditor box;
        // The box is given a function that supplies the connection, not the connection itself. The
        // box is declared later than the connection, so it goes first.
        AttachSqlCompletion(&box, [&connection] { return &connection; });
        box.show();
        box.SetText("select Orders.");
        // "select Orders." has 14 characters, so position 14 with length 0 puts the caret right
        // behind the dot.
        box.SetSelection(14, 0);
        // The key goes to the focus proxy, the inner widget that receives typing on the editor's
        // behalf.
        QTest::keyClick(box.focusProxy(), Qt::Key_Space, Qt::ControlModifier);
        QVERIFY(box.CompletionShown());
        QCOMPARE(box.Text(), QStringLiteral("select Orders.")); // the key typed nothing
        box.SetText("select nowhere.");
        box.SetSelection(15, 0);
        QCOMPARE(box.ShowCompletion(), QStringList());
    }

    void completionWithoutADatabaseOffersNothing()
    {
        CodeEditor box;
        // A function that answers null stands for a script with no database chosen; completion
        // then has to offer an empty list.
        AttachSqlCompletion(&box, [] { return static_cast<TConnection *>(nullptr); });
        box.SetText("select ");
        QCOMPARE(box.ShowCompletion(), QStringList());
    }

    void completionOnPostgres()
    {
        const QString host = qEnvironmentVariable("BRIMVALE_TEST_PG_HOST");
        // This test needs a running server, so it is skipped unless the environment names one.
        if (host.isEmpty())
            QSKIP("BRIMVALE_TEST_PG_HOST is not set");
        TConnectionPostgre connection;
        connection.SetServer(host);
        connection.SetPort(qEnvironmentVariable("BRIMVALE_TEST_PG_PORT").toInt());
        connection.SetUserName(qEnvironmentVariable("BRIMVALE_TEST_PG_USER"));
        connection.SetDatabase(qEnvironmentVariable("BRIMVALE_TEST_PG_DATABASE"));
        connection.SetSavePassword(true);
        connection.Open();
        // The process id in the name keeps runs that share one database from creating the same
        // table.
        const QString table = QStringLiteral("bv_orders_%1").arg(getpid());
        connection.ExecuteQuery(QStringLiteral("create table %1 (orderno integer, customer text)").arg(table), {});
        // A failed QCOMPARE returns from the test at once, and the guard still drops the table
        // then. It is declared after the connection, so it runs while that still exists.
        const auto dropTable = qScopeGuard([&] { connection.ExecuteQuery("drop table " + table, {}); });
        QCOMPARE(completion(connection, "select " + table + "."), QStringList({"orderno", "customer"}));
        QCOMPARE(completion(connection, "select bv_no_such_table."), QStringList());
        QVERIFY(completion(connection, "select ").contains(table));
    }

    void refreshingAValueList_data()
    {
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("after");
        QTest::newRow("same names keep values")
            << QStringList{"Id=%Id%", "Name=%Name%"} << QStringList{"Id", "Name"}
            << QStringList{"Id=%Id%", "Name=%Name%"};
        // "Old" is not among the new names, so its value 1 is lost, and "New" starts out empty.
        QTest::newRow("a vanished name loses its value")
            << QStringList{"Id=%Id%", "Old=1"} << QStringList{"Id", "New"}
            << QStringList{"Id=%Id%", "New="};
        // The new names decide the order and each value follows its name: "x" moves with "Name"
        // from the second row to the first.
        QTest::newRow("empty stays empty")
            << QStringList{"Id=", "Name=x"} << QStringList{"Name", "Id"}
            << QStringList{"Name=x", "Id="};
    }

    void refreshingAValueList()
    {
        QFETCH(QStringList, typed);
        QFETCH(QStringList, names);
        QFETCH(QStringList, after);
        TqzValueListEditor grid;
        grid.SetStrings(typed);
        // Extracting both returns the strings and empties the grid, so the names added next start
        // from no rows.
        const QStringList saved = ExtractValueListStrings(&grid);
        QCOMPARE(saved, typed);
        QCOMPARE(grid.rowCount(), 0);
        AddValueListKeys(names, &grid);
        // The values can only go to names already in the grid, which is why the keys are added
        // first.
        RestoreValueListValues(saved, &grid);
        QCOMPARE(grid.Strings(), after);
    }

    void addingKeysClearsOrAppends()
    {
        TqzValueListEditor grid;
        grid.SetStrings({"A=1", "B=2"});
        // "B" is already there, so it gets no second row but loses its value 2. "C" is appended,
        // and "A", which is not named, keeps its 1.
        AddValueListKeys({"B", "C"}, &grid);
        QCOMPARE(grid.Strings(), QStringList({"A=1", "B=", "C="}));
    }

    void theGridAnnouncesItsInPlaceEditor()
    {
        TqzValueListEditor grid;
        grid.SetStrings({"A=1"});
        grid.show();
        int announced = 0;
        connect(&grid, &TqzValueListEditor::OnCreateEditor, this, [&](TqzValueListEditor *sender) {
            QCOMPARE(sender, &grid);
            ++announced;
        });
        QVERIFY(!grid.EditList());
        grid.Copy(); // ignored without an editor
        // Column 1 holds the value. Editing it creates the in-place editor, which is announced
        // once and starts with the cell's text.
        grid.editItem(grid.item(0, 1));
        QCOMPARE(announced, 1);
        QVERIFY(grid.EditList());
        QCOMPARE(grid.EditList()->text(), QStringLiteral("1"));
    }
};

QTEST_MAIN(TestDesignerUtils)
#include "test_DesignerUtils.moc"
