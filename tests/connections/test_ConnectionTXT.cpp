/*
 * Checks the connection that answers SQL over delimited and fixed-width text files. The fixture
 * writes two small files into a temporary folder and describes their columns; the tests then run
 * statements and compare the rows with those of the sqlite3 command-line shell, or the files byte
 * for byte with the expected text. A counter built on Linux inotify shows how often a file is
 * saved. The tests at the end cover the stored form of the table definitions and the way a table
 * name is derived from a file name.
 */
#include "connections/ConnectionTexts.h"
#include "connections/TConnectionTXT.h"
#include "core/support/Exception.h"
#include "platform/data/TqzTxtDataset.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/ComponentText.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>

#include <sys/inotify.h>
#include <unistd.h>

namespace {

// What a script database is to its connection: the holder that stores the
// connection's settings nested in its own block.
class TTxtDatabaseHolder : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TConnectionTXT *Connection READ Connection)

public:
    TTxtDatabaseHolder()
        : m_connection(new TConnectionTXT(this))
    {
        setObjectName("Db");
    }
    TConnectionTXT *Connection() const { return m_connection; }

private:
    TConnectionTXT *m_connection;
};

// Row 3 holds the delimiter inside a quoted name, and its amount has three decimals while the
// others have two. Both would show if a save rewrote lines that the statement did not touch.
const QByteArray ordersText = "OrderId,Customer,ItemId,Amount\r\n"
                              "1,Ada,1,12.50\r\n"
                              "2,Bo,2,7.25\r\n"
                              "3,\"Smith, Jo\",1,30.125\r\n"
                              "4,Ada,3,0.75\r\n";

// The weight is kept as text so that the bytes in the file and in the shell's copy are exactly
// these digits.
struct Item
{
    int Id;
    QString Name;
    QString Weight;
};
const QList<Item> items{{1, "Bolt", "0.5"}, {2, "Nut", "0.25"}, {3, "Gear wheel", "4.125"}};

// Fixed width: ItemId in 10 columns, Name in 12, Weight in 15.
QByteArray fixedLine(int id, const QString &name, const QString &weight)
{
    // Makes a line of 37 characters plus the line end: for item 1, nine blanks and the 1, then
    // Bolt with eight blanks, then 0.5 behind twelve. The justify calls do not cut longer text, so
    // a value wider than its column would push the following ones out of place.
    return (QString::number(id).rightJustified(10) + name.leftJustified(12)
            + weight.rightJustified(15) + "\r\n")
        .toUtf8();
}

QByteArray itemsText()
{
    QByteArray text;
    for (const Item &item : items)
        text += fixedLine(item.Id, item.Name, item.Weight);
    return text;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // An assertion that returns needs a void function, and it leaves just this helper: the calling
    // test goes on with the failure recorded. The bytes are flushed when the file object goes out
    // of scope.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so the comparison in the test fails.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The order matters to the tests: orders is table 0 and items is table 1. The delimiter can be
// changed for the stored-form test, which uses a tab.
void defineTables(TConnectionTXT &connection, QChar ordersDelimiter = u',')
{
    TTxtTable *orders = connection.Tables()->Add();
    orders->FileName = "orders.csv";
    orders->FileType = tftDelimiter;
    orders->Delimiter = ordersDelimiter;
    orders->CsvFormat = true;
    // The first line of orders.csv is a heading and not data. The items table sets no such option,
    // because its file starts with a record.
    orders->Options = tfoHeader;
    orders->DecimalSeparator = u'.';
    orders->ThousandSeparator = u' ';
    orders->Fields()->Add("OrderId", tdtInteger);
    orders->Fields()->Add("Customer", tdtString, 30);
    orders->Fields()->Add("ItemId", tdtInteger);
    orders->Fields()->Add("Amount", tdtFloat);
    TTxtTable *fixed = connection.Tables()->Add();
    fixed->FileName = "items.txt";
    fixed->FileType = tftFixed;
    fixed->DecimalSeparator = u'.';
    fixed->ThousandSeparator = u' ';
    // No size is given for the numbers, so they get the defaults of 10 for an integer and 15 for a
    // float. Those are the widths fixedLine writes; the name needs its 12 spelled out.
    fixed->Fields()->Add("ItemId", tdtInteger);
    fixed->Fields()->Add("Name", tdtString, 12);
    fixed->Fields()->Add("Weight", tdtFloat);
}

TPrettyParams params(const QList<std::pair<QString, Variant>> &values)
{
    TPrettyParams list;
    for (const auto &[name, value] : values)
        list.append(TPrettyParam{name, value});
    return list;
}

// A value as the sqlite3 shell prints it in list mode.
QString shellText(const Variant &value)
{
    // The shell prints NULL as nothing by default, so it cannot be told from an empty text here.
    if (value.isNull())
        return QString();
    if (value.isFloat()) {
        QString text = QString::number(value.toDouble(), 'g', 15);
        // The shell marks a whole floating-point number with a decimal part: 3 becomes 3.0, while
        // 12.5 and numbers with an exponent stay as they are.
        if (!text.contains(u'.') && !text.contains(u'e'))
            text += ".0";
        return text;
    }
    return value.toText();
}

QStringList rowsOf(TDataSet &dataset)
{
    QStringList rows;
    // Rewinds first, so the answer does not depend on where the dataset stood. Values are joined
    // with the bar that the shell uses in list mode, giving rows such as 1|12.5.
    for (dataset.First(); !dataset.Eof(); dataset.Next()) {
        QStringList values;
        for (int i = 0; i < dataset.FieldCount(); ++i)
            values.append(shellText(dataset.GetFieldValue(i)));
        rows.append(values.join(u'|'));
    }
    return rows;
}

class ConnectionTxtTest : public ::testing::Test
{
protected:
    // Leaves the connection closed, so that a test can still change the folder, the files or the
    // name before it opens.
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        writeFile(path("orders.csv"), ordersText);
        writeFile(path("items.txt"), itemsText());
        connection.SetDatabase(folder.path());
        defineTables(connection);
    }

    QString path(const QString &name) const { return folder.filePath(name); }

    QStringList query(const QString &sql, const TPrettyParams &list = {})
    {
        // The dataset lives just for this call; the rows are copied into texts before it is
        // destroyed.
        std::unique_ptr<TDataSet> dataset(connection.OpenQuery(nullptr, sql, list, false));
        dataset->Open();
        return rowsOf(*dataset);
    }

    // The same statement answered by the sqlite3 shell over the same files,
    // imported as CSV into tables with the same column types.
    QStringList shell(const QString &sql, const QStringList &parameters = {})
    {
        QTemporaryDir work;
        QByteArray csv;
        // The shell cannot import fixed-width columns, so the items are written out again as CSV.
        // This copy has no heading, which is why the import below skips a line for orders but not
        // for items.
        for (const Item &item : items)
            csv += QString("%1,%2,%3\n").arg(item.Id).arg(item.Name, item.Weight).toUtf8();
        writeFile(work.filePath("items.csv"), csv);
        // Takes the file as it is now, including changes made by earlier statements.
        writeFile(work.filePath("orders.csv"), readFile(path("orders.csv")));
        QStringList script{
            "CREATE TABLE orders(OrderId INTEGER, Customer VARCHAR(30), ItemId INTEGER, Amount FLOAT);",
            "CREATE TABLE items(ItemId INTEGER, Name VARCHAR(12), Weight FLOAT);",
            ".import --csv --skip 1 orders.csv orders",
            ".import --csv items.csv items",
        };
        for (const QString &parameter : parameters)
            script.append(".parameter set " + parameter);
        // The shell runs a statement once it sees the semicolon.
        script.append(sql + ";");
        QProcess process;
        process.setWorkingDirectory(work.path());
        process.start("sqlite3", {"-batch", "-noheader", "-list", ":memory:"});
        process.write((script.join(u'\n') + u'\n').toUtf8());
        // The end of input is what makes the shell quit; without it the wait below would run into
        // its 30 seconds.
        process.closeWriteChannel();
        EXPECT_TRUE(process.waitForFinished(30000));
        // Import and SQL errors are reported on this channel, so they fail the test by themselves
        // rather than as a puzzling difference in rows.
        EXPECT_EQ(process.readAllStandardError(), QByteArray());
        QStringList rows = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
        // Removes the empty piece that splitting leaves after the final line break.
        while (!rows.isEmpty() && rows.last().isEmpty())
            rows.removeLast();
        return rows;
    }

    // Declared before the connection, so the files still exist while the connection is being
    // destroyed.
    QTemporaryDir folder;
    TConnectionTXT connection;
};

TEST_F(ConnectionTxtTest, QueriesAnswerAsTheShellOverTheSameFiles)
{
    connection.Open();
    ASSERT_TRUE(connection.Active());
    struct Case
    {
        QString sql;
        TPrettyParams ours;
        QStringList shellParameters;
    };
    // The statements write the table names as orders, Items and ORDERS to show that case does not
    // matter. In the last one Ada has amounts 12.50 and 0.75, and the bound of 1.5 leaves the
    // first.
    const QList<Case> cases{
        {connection.GetSelectSQL("orders", 10, true), {}, {}},
        {"SELECT o.OrderId, o.Customer, i.Name, o.Amount * i.Weight FROM [orders] o "
         "JOIN [Items] i ON i.ItemId = o.ItemId ORDER BY o.OrderId",
         {},
         {}},
        {"SELECT Customer, SUM(Amount), COUNT(*) FROM [ORDERS] GROUP BY Customer ORDER BY Customer",
         {},
         {}},
        {"SELECT OrderId, Amount FROM [orders] WHERE Customer = :cust AND Amount > :least ORDER BY OrderId",
         params({{"cust", "Ada"}, {"least", 1.5}}),
         {":cust 'Ada'", ":least 1.5"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        const QStringList ours = query(c.sql, c.ours);
        // Two empty answers would agree as well, so the comparison counts only when there are
        // rows.
        EXPECT_FALSE(ours.isEmpty());
        EXPECT_EQ(ours, shell(c.sql, c.shellParameters));
    }
}

TEST_F(ConnectionTxtTest, StatementsChangeExactlyTheLinesTheyTouch)
{
    connection.Open();
    // The result is the number of rows changed.
    EXPECT_EQ(connection.ExecuteQuery("UPDATE [orders] SET Amount = :a WHERE OrderId = 2",
                                      params({{"a", 99.5}})),
              1);
    QByteArray expected = ordersText;
    // An amount is written with at least two decimals, so 99.5 becomes 99.50. The expected text is
    // built by replacing one line, which means each other byte of the file is compared too.
    expected.replace("2,Bo,2,7.25\r\n", "2,Bo,2,99.50\r\n");
    EXPECT_EQ(readFile(path("orders.csv")), expected);

    EXPECT_EQ(connection.ExecuteQuery("INSERT INTO [orders] VALUES (5, 'Zed, Z', 2, 1.25)", {}), 1);
    // A new row goes to the end of the file, and a value that contains the delimiter is put in
    // quotes.
    expected += "5,\"Zed, Z\",2,1.25\r\n";
    EXPECT_EQ(readFile(path("orders.csv")), expected);

    EXPECT_EQ(connection.ExecuteQuery("DELETE FROM [orders] WHERE OrderId = 1", {}), 1);
    expected.replace("1,Ada,1,12.50\r\n", "");
    EXPECT_EQ(readFile(path("orders.csv")), expected);

    // Rows stay tied to their lines after a delete moved the lines up.
    EXPECT_EQ(connection.ExecuteQuery("UPDATE [orders] SET Customer = 'Di' WHERE OrderId IN (4, 5)", {}), 2);
    expected.replace("4,Ada,3,0.75\r\n", "4,Di,3,0.75\r\n");
    // The quotes go away with the comma: Di needs none.
    expected.replace("5,\"Zed, Z\",2,1.25\r\n", "5,Di,2,1.25\r\n");
    EXPECT_EQ(readFile(path("orders.csv")), expected);
    // Ordering by rowid gives the order of the lines in the file.
    EXPECT_EQ(query("SELECT OrderId, Customer FROM [orders] ORDER BY rowid"),
              (QStringList{"2|Bo", "3|Smith, Jo", "4|Di", "5|Di"}));

    // The fixed-width file: the name is padded to its width, the rest kept.
    EXPECT_EQ(connection.ExecuteQuery("UPDATE [items] SET Name = 'Washer' WHERE ItemId = 2", {}), 1);
    QByteArray fixed = itemsText();
    fixed.replace(fixedLine(2, "Nut", "0.25"), fixedLine(2, "Washer", "0.25"));
    EXPECT_EQ(readFile(path("items.txt")), fixed);

    connection.Close();
    // Closing must not write anything further: each change was already in the file when its
    // statement returned.
    EXPECT_EQ(readFile(path("orders.csv")), expected);
}

// Counts the files renamed into a folder: every save of a text file puts a
// finished temporary file in its place.
class SaveCounter
{
public:
    // Non-blocking mode makes read fail at once when no event is queued, which is what ends the
    // loop in Saves. Create the counter before the statements it is to watch, since earlier
    // renames are not reported.
    explicit SaveCounter(const QString &folder)
        : m_fd(inotify_init1(IN_NONBLOCK))
    {
        // Asks for renames into the folder and nothing else, so writing a temporary file does not
        // count, nor does a file written in place.
        inotify_add_watch(m_fd, folder.toLocal8Bit().constData(), IN_MOVED_TO);
    }
    ~SaveCounter() { close(m_fd); }
    // The saves of the file named since the last call; the kernel queues
    // the events as the renames happen, so nothing is waited for.
    int Saves(const QString &name)
    {
        // Events are read through a pointer into this buffer, so it needs their alignment. If more
        // are queued than fit, the outer loop reads again.
        alignas(inotify_event) char buffer[64 * 1024];
        // Reading empties the queue for all files, and events with another name are dropped. A
        // later call with a different name therefore sees just the renames that happened since.
        int saves = 0;
        for (ssize_t size; (size = read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char *at = buffer; at < buffer + size;) {
                const auto *event = reinterpret_cast<const inotify_event *>(at);
                // The name is padded with zero bytes and len includes them, so it is read up to
                // the first zero; len is 0 when an event carries no name.
                if (event->len > 0 && QString::fromLocal8Bit(event->name) == name)
                    ++saves;
                // Records vary in length: the next one starts after the fixed part and the padded
                // name.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return saves;
    }

private:
    int m_fd;
};

TEST_F(ConnectionTxtTest, EachStatementSavesItsFileOnce)
{
    connection.Open();
    SaveCounter counter(folder.path());
    // Four rows change but the file is saved once: saving belongs to the statement, not to the
    // row.
    EXPECT_EQ(connection.ExecuteQuery("UPDATE [orders] SET Amount = Amount + 1", {}), 4);
    EXPECT_EQ(counter.Saves("orders.csv"), 1);
    // Reads the table it inserts into. The copies get the numbers 11 to 14, so the delete below
    // removes exactly these four.
    EXPECT_EQ(connection.ExecuteQuery("INSERT INTO [orders] SELECT OrderId + 10, Customer, ItemId, Amount "
                                      "FROM [orders]",
                                      {}),
              4);
    EXPECT_EQ(counter.Saves("orders.csv"), 1);
    EXPECT_EQ(connection.ExecuteQuery("DELETE FROM [orders] WHERE OrderId > 10", {}), 4);
    EXPECT_EQ(counter.Saves("orders.csv"), 1);
    // No row matches, so there is nothing to save and the file must be left alone.
    EXPECT_EQ(connection.ExecuteQuery("UPDATE [orders] SET Amount = 0 WHERE OrderId = 99", {}), 0);
    EXPECT_EQ(counter.Saves("orders.csv"), 0);
    EXPECT_EQ(counter.Saves("items.txt"), 0);
    connection.Close();
    EXPECT_EQ(counter.Saves("orders.csv"), 0); // nothing left unsaved
    // The net effect is the first update: each amount is one higher, such as 12.50 to 13.50 and
    // 30.125 to 31.125.
    EXPECT_EQ(readFile(path("orders.csv")), "OrderId,Customer,ItemId,Amount\r\n"
                                            "1,Ada,1,13.50\r\n"
                                            "2,Bo,2,8.25\r\n"
                                            "3,\"Smith, Jo\",1,31.125\r\n"
                                            "4,Ada,3,1.75\r\n");
}

TEST_F(ConnectionTxtTest, DeletingEveryRowKeepsTheHeader)
{
    connection.Open();
    EXPECT_EQ(connection.ExecuteQuery("DELETE FROM [orders]", {}), 4);
    // The heading is not a row, so it outlives the last record and the next insert goes right
    // below it.
    EXPECT_EQ(readFile(path("orders.csv")), "OrderId,Customer,ItemId,Amount\r\n");
    EXPECT_EQ(connection.ExecuteQuery("INSERT INTO [orders] VALUES (7, 'Ed', 1, 2.5)", {}), 1);
    EXPECT_EQ(readFile(path("orders.csv")), "OrderId,Customer,ItemId,Amount\r\n7,Ed,1,2.50\r\n");
}

TEST_F(ConnectionTxtTest, ARowGivenANewRowidKeepsOneLine)
{
    connection.Open();
    // Changing the rowid moves the record: its old line goes and one new line appears at the end,
    // behind the rows with lower ids.
    EXPECT_EQ(connection.ExecuteQuery("UPDATE [orders] SET rowid = 100, Customer = 'Al' WHERE OrderId = 1", {}), 1);
    QByteArray expected = ordersText;
    expected.replace("1,Ada,1,12.50\r\n", "");
    expected += "1,Al,1,12.50\r\n";
    EXPECT_EQ(readFile(path("orders.csv")), expected);
    // Deleting it afterwards shows that the moved record is tied to its new line and leaves no
    // stray copy.
    EXPECT_EQ(connection.ExecuteQuery("DELETE FROM [orders] WHERE OrderId = 1", {}), 1);
    expected.replace("1,Al,1,12.50\r\n", "");
    EXPECT_EQ(readFile(path("orders.csv")), expected);
}

TEST_F(ConnectionTxtTest, AFailedStatementLeavesTheFile)
{
    connection.Open();
    // The second row breaks the statement after the first was deleted; the
    // engine undoes both, and so does the file.
    connection.ExecuteQuery("CREATE TRIGGER stop BEFORE DELETE ON [orders] WHEN old.OrderId = 3 "
                            "BEGIN SELECT RAISE(ABORT, 'kept'); END",
                            {});
    EXPECT_THROW(connection.ExecuteQuery("DELETE FROM [orders] WHERE OrderId IN (2, 3)", {}), Exception);
    EXPECT_EQ(readFile(path("orders.csv")), ordersText);
    // Checks the engine's side as well: its table and the file must hold the same four rows after
    // the failure.
    EXPECT_EQ(query("SELECT COUNT(*) FROM [orders]"), QStringList{"4"});
}

TEST_F(ConnectionTxtTest, FindWithAndWithoutWhere)
{
    connection.Open();
    // The arguments name the key column and the column to answer; the key value comes from the
    // list under the column's name.
    EXPECT_EQ(connection.Find("SELECT * FROM [orders]", "OrderId", "Customer", params({{"OrderId", 3}})).toText(),
              "Smith, Jo");
    // One list serves both purposes: c fills the parameter of the statement and OrderId is the
    // value to look for.
    EXPECT_EQ(connection
                  .Find("SELECT * FROM [orders] WHERE Customer = :c", "OrderId", "Amount",
                        params({{"c", "Ada"}, {"OrderId", 4}}))
                  .toDouble(),
              0.75);
    // Order 4 belongs to Ada, so no row meets both conditions, and the answer is null instead of
    // an error.
    EXPECT_TRUE(connection
                    .Find("SELECT * FROM [orders] WHERE Customer = :c", "OrderId", "Amount",
                          params({{"c", "Bo"}, {"OrderId", 4}}))
                    .isNull());
}

TEST_F(ConnectionTxtTest, ColumnFiltersWrapTheStatement)
{
    connection.Open();
    // Created without a value for the parameter; ApplyFilter supplies it together with the
    // statement.
    std::unique_ptr<TDataSet> dataset(
        connection.OpenQuery(nullptr, "SELECT OrderId, Amount FROM [orders] WHERE Amount < :most", {}, false));
    TConnectionFilterItem between;
    between.ColumnName = "Amount";
    between.FilterOperation = TConnectionFilterItem::Between;
    between.DataType = ftFloat;
    between.Value = 1.0;
    between.UpperValue = 20.0;
    // The parameter leaves the amounts 12.5, 7.25 and 0.75, and the range from 1 to 20 then
    // removes 0.75. The dataset can be read straight afterwards without a separate Open.
    connection.ApplyFilter(dataset.get(), "SELECT OrderId, Amount FROM [orders] WHERE Amount < :most",
                           params({{"most", 25.0}}), {between});
    EXPECT_EQ(rowsOf(*dataset), (QStringList{"1|12.5", "2|7.25"}));
}

TEST_F(ConnectionTxtTest, OpenTableAnswersTheTextDatasetWithTheRecordFilter)
{
    // Works although the connection itself was never opened. The table is found without regard to
    // case, and the dataset comes back closed with its filter already set, so the caller opens it.
    std::unique_ptr<TDataSet> table(connection.OpenTable(nullptr, "ORDERS", "Customer = 'Ada'"));
    auto *dataset = qobject_cast<TqzTxtDataset *>(table.get());
    ASSERT_NE(dataset, nullptr);
    EXPECT_FALSE(dataset->Active());
    EXPECT_TRUE(dataset->AutoSave());
    EXPECT_TRUE(dataset->Filtered());
    EXPECT_TRUE(dataset->FileName().endsWith("/orders.csv"));
    dataset->Open();
    EXPECT_EQ(rowsOf(*dataset), (QStringList{"1|Ada|1|12.5", "4|Ada|3|0.75"}));

    QStringList fields;
    connection.GetFields("Items", fields, true);
    EXPECT_EQ(fields, (QStringList{"ItemId", "Name", "Weight"}));
    QStringList tables;
    connection.GetTables(tables, true);
    // Tables are listed in the order of their definitions, by file name without the extension.
    EXPECT_EQ(tables, (QStringList{"orders", "items"}));
}

TEST_F(ConnectionTxtTest, FailureTexts)
{
    // Gives an empty text when nothing is thrown, so a call that wrongly succeeds fails the
    // comparison too.
    const auto message = [](const std::function<void()> &call) {
        try {
            call();
        } catch (const Exception &e) {
            return e.message();
        }
        return QString();
    };
    QStringList sl;
    // A table is known by its name without the extension, so the full file name is not found.
    EXPECT_EQ(message([&] { connection.OpenTable(nullptr, "orders.csv", ""); }),
              "Table orders.csv doesn't exists.");
    EXPECT_EQ(message([&] { connection.GetFields("nope", sl, false); }), "Table nope doesn't exists.");
    // The folder is only named, not created.
    const QString gone = folder.filePath("gone");
    connection.SetDatabase(gone);
    EXPECT_EQ(message([&] { connection.Open(); }), gone + " doesn't exists.");
    EXPECT_FALSE(connection.Active());
    connection.SetDatabase(folder.path());
    // Now the folder exists but one defined table has no file. The orders file alone is not
    // enough: opening fails as a whole and the connection stays inactive.
    QFile::remove(path("items.txt"));
    EXPECT_FALSE(message([&] { connection.Open(); }).isEmpty());
    EXPECT_FALSE(connection.Active());
}

TEST_F(ConnectionTxtTest, ASecondOpenReusesTheDatasetsAndRereadsTheFiles)
{
    // Set before opening because the dataset's name is made from it: Dataset, then Txt, then the
    // table's index 0.
    connection.Name = "Txt";
    connection.Open();
    TqzTxtDataset *orders = connection.Tables()->GetItem(0)->Table();
    ASSERT_NE(orders, nullptr);
    EXPECT_EQ(orders->objectName(), "DatasetTxt0");
    EXPECT_TRUE(orders->Options().testFlag(tfoSaveTableAfterPost));
    connection.Close();
    // Closing closes the dataset but keeps the object, so the pointer remains good for the
    // comparison after the second Open.
    EXPECT_FALSE(orders->Active());
    // The file is changed while the connection is closed. Five rows instead of four after opening
    // show that the text was read again and not taken from memory.
    writeFile(path("orders.csv"), ordersText + "8,Fay,2,3.5\r\n");
    connection.Open();
    EXPECT_EQ(connection.Tables()->GetItem(0)->Table(), orders);
    EXPECT_EQ(query("SELECT COUNT(*) FROM [orders]"), QStringList{"5"});
}

TEST_F(ConnectionTxtTest, KindAnswers)
{
    EXPECT_EQ(connection.ConnectionName(), "Txt Files");
    // The limit of 10 leaves no trace in the statement: this kind returns the plain SELECT.
    EXPECT_EQ(connection.GetSelectSQL("orders", 10, true), "SELECT * FROM [orders]");
    EXPECT_EQ(connection.QuoteBegin(), "[");
    EXPECT_EQ(connection.QuoteEnd(), "]");
    EXPECT_TRUE(connection.ReadOnly());
    EXPECT_FALSE(connection.ThreadReady());
    EXPECT_FALSE(connection.SupportsTransaction());
    EXPECT_EQ(connection.GetParameters(), folder.path());
    QStringList info;
    connection.GetInfo(info);
    EXPECT_EQ(info, QStringList{"Database: " + folder.path()});
}

TEST(ConnectionTxtStoredForm, BothLayoutsRoundTrip)
{
    ClassRegistry::registerClass<TTxtDatabaseHolder>();
    TTxtDatabaseHolder holder;
    holder.Connection()->SetDatabase("C:\\Data\\");
    // A tab cannot stand in the text as a visible character, so it is written as its code, #9.
    defineTables(*holder.Connection(), u'\t');
    QStringList text;
    WriteComponentToText(&holder, text);
    // Properties at their default are left out: Customer shows no DataType because text is the
    // default, and the first table shows no FileType. The sizes 10 and 15 were never passed in but
    // are written.
    const QStringList expected{
        "object Db: TTxtDatabaseHolder",
        "  Connection.Database = 'C:\\Data\\'",
        "  Connection.Tables = <",
        "    item",
        "      Fields = <",
        "        item",
        "          FieldName = 'OrderId'",
        "          DataType = tdtInteger",
        "          Size = 10",
        "        end",
        "        item",
        "          FieldName = 'Customer'",
        "          Size = 30",
        "        end",
        "        item",
        "          FieldName = 'ItemId'",
        "          DataType = tdtInteger",
        "          Size = 10",
        "        end",
        "        item",
        "          FieldName = 'Amount'",
        "          DataType = tdtFloat",
        "          Size = 15",
        "        end>",
        "      FileName = 'orders.csv'",
        "      Delimiter = #9",
        "      CsvFormat = True",
        "      Options = [tfoHeader]",
        "      ThousandSeparator = ' '",
        "    end",
        "    item",
        "      Fields = <",
        "        item",
        "          FieldName = 'ItemId'",
        "          DataType = tdtInteger",
        "          Size = 10",
        "        end",
        "        item",
        "          FieldName = 'Name'",
        "          Size = 12",
        "        end",
        "        item",
        "          FieldName = 'Weight'",
        "          DataType = tdtFloat",
        "          Size = 15",
        "        end>",
        "      FileName = 'items.txt'",
        "      FileType = tftFixed",
        "      ThousandSeparator = ' '",
        "    end>",
        "end",
    };
    EXPECT_EQ(text, expected);

    TTxtDatabaseHolder read;
    ReadRootFromText(&read, text, false);
    TTxtTables *tables = read.Connection()->Tables();
    // Must hold before the lookups, which dereference the tables they get.
    ASSERT_EQ(tables->count(), 2);
    EXPECT_EQ(tables->TableByName("Orders")->Delimiter, u'\t');
    EXPECT_EQ(tables->TableByName("items")->FileType, tftFixed);
    EXPECT_EQ(tables->GetItem(1)->Fields()->GetItem(1).Size(), 12);
    // Writing the loaded copy again catches a value that was lost or altered on reading but is not
    // checked above.
    QStringList again;
    WriteComponentToText(&read, again);
    EXPECT_EQ(again, text);
}

TEST(ConnectionTxtTables, TableNamesDropFolderAndExtension)
{
    // The folder is cut at either kind of slash, whatever the platform, and just the last
    // extension goes, so ord.2024.txt keeps its inner dot. Letter case is kept, and a name without
    // an extension stays whole.
    const QList<std::pair<QString, QString>> cases{
        {"orders.csv", "orders"},
        {"sub/ord.2024.txt", "ord.2024"},
        {"C:\\Data\\Items.TXT", "Items"},
        {"plain", "plain"},
    };
    for (const auto &[fileName, tableName] : cases) {
        TTxtTable table;
        table.FileName = fileName;
        EXPECT_EQ(table.TableName(), tableName) << fileName.toStdString();
    }
}

} // namespace

#include "test_ConnectionTXT.moc"
