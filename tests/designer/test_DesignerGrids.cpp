/*
 * Covers two grid classes of the designer: a string grid that grows when the keyboard walks past
 * its last row, and a table model that shows a dataset's rows without letting them be edited. The
 * first is driven by real key presses on a shown widget. The second reads a query on an SQLite
 * file in a temporary folder, which is declared before the connection and so outlives it.
 */
#include "connections/TConnectionSQLite.h"
#include "designer/AppendingStringGrid.h"
#include "designer/DataSetTableModel.h"
#include "platform/data/TDataSet.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TestDesignerGrids : public QObject
{
    Q_OBJECT

private slots:
    void walkingPastTheLastRowAddsOne()
    {
        AppendingStringGrid grid({"Name", "Value"});
        grid.SetRows({{"a", "1"}});
        grid.show();
        grid.setCurrentCell(0, 1);
        QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.currentRow(), 1);
        QTest::keyClick(&grid, Qt::Key_Up);
        QCOMPARE(grid.rowCount(), 2);
        QCOMPARE(grid.currentRow(), 0);
        // The empty row at the end is not stored.
        QCOMPARE(grid.Rows(), QList<QStringList>({{"a", "1"}}));
        // Tab in the last cell acts like Down in the last row: with rows 0 and 1 present it adds
        // row 2 and moves to its first column.
        grid.setCurrentCell(1, 1);
        QTest::keyClick(&grid, Qt::Key_Tab);
        QCOMPARE(grid.rowCount(), 3);
        QCOMPARE(grid.currentRow(), 2);
        QCOMPARE(grid.currentColumn(), 0);
    }

    void aGridOverADataSet()
    {
        QTemporaryDir folder;
        TConnectionSQLite connection;
        connection.SetDatabase(folder.filePath("shop.db"));
        connection.SetForceCreate(true);
        connection.Open();
        connection.ExecuteQuery("create table Orders (OrderNo integer, Customer text)", {});
        connection.ExecuteQuery("insert into Orders values (1, 'Ann'), (2, 'Bo')", {});
        // The caller owns the dataset. Declared after the connection, it is destroyed before it.
        std::unique_ptr<TDataSet> orders(connection.OpenSimpleQuery("select * from Orders order by OrderNo"));
        DataSetTableModel model(orders.get());
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Customer"));
        QCOMPARE(model.data(model.index(1, 0)).toString(), QStringLiteral("2"));
        QCOMPARE(model.data(model.index(1, 1)).toString(), QStringLiteral("Bo"));
        QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
        connection.ExecuteQuery("insert into Orders values (3, 'Cy')", {});
        orders.reset(connection.OpenSimpleQuery("select * from Orders order by OrderNo"));
        DataSetTableModel again(orders.get());
        QCOMPARE(again.rowCount(), 3);
    }
};

QTEST_MAIN(TestDesignerGrids)
#include "test_DesignerGrids.moc"
