/*
 * Drives an SQL connection whose tables are XML files, from the file on disk to the rows a query
 * returns. A fixture writes files into a temporary folder, table definitions say where records sit
 * in a file and which names become columns, and opening the connection loads and converts the
 * data. Definitions and files therefore have to be in place before Open, and a test that changes
 * them closes and opens again. Rows are flattened to text joined with bars and compared with
 * literals, or with what xmlstarlet extracts from the same file. The last test leaves files aside
 * and checks the text form in which the table definitions are stored.
 */
#include "connections/ConnectionTexts.h"
#include "connections/TConnectionXML.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "platform/data/TDataSet.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/ComponentText.h"
#include "tests/support/RegionalScope.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <memory>

// Readable texts in failure messages.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// What a script database is to its connection: the holder that stores the
// connection's settings nested in its own block.
class TXmlDatabaseHolder : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TConnectionXML *Connection READ Connection)

public:
    TXmlDatabaseHolder()
        : m_connection(new TConnectionXML(this))
    {
        // The name reaches the stored text, whose first line is "object Db: TXmlDatabaseHolder".
        setObjectName("Db");
    }
    // The property has no setter, so reading stored text has to fill the connection made in the
    // constructor. Its settings appear in the text under the prefix "Connection.".
    TConnectionXML *Connection() const { return m_connection; }

private:
    TConnectionXML *m_connection;
};

// Orders in a list element, with a sibling that is no order, an order whose
// name differs in letter case, attributes on the records and on nested
// elements, a repeated element and names no column has.
const QByteArray shopXml = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- the shop's export -->
<Shop>
  <Info>head office</Info>
  <Orders region="north">
    <Order id="1" status="open">
      <Customer>Ada</Customer>
      <Total>12.50</Total>
      <Address city="Oslo"><Street>Main 1</Street><Zip>0150</Zip></Address>
      <Note>first</Note>
      <Note>second</Note>
    </Order>
    <Comment>not an order</Comment>
    <Order id="2">
      <Customer>Bo &amp; Co</Customer>
      <Total>7.25</Total>
      <Extra>nobody reads this</Extra>
      <Note/>
    </Order>
    <order id="3" status="closed"><Customer>Cy</Customer><Address city="Rome"/></order>
  </Orders>
</Shop>
)";

// WriteOnly truncates, so writing a name again replaces the file; several tests rely on that. The
// file is closed when the function returns, so its bytes are on disk before a following Open. A
// failed assertion leaves only this function, and the calling test runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Null and empty text both become an empty string, so a row such as "Eve|" doesn't tell them
// apart. Tests that care about the difference ask isNull() on the field.
QString text(const Variant &value)
{
    return value.isNull() ? QString() : value.toText();
}

// Walks from the first row whatever the current position is, and leaves the dataset at its end.
// The rows keep the dataset's order, so a query without ORDER BY gives them as they come.
QStringList rowsOf(TDataSet &dataset)
{
    QStringList rows;
    for (dataset.First(); !dataset.Eof(); dataset.Next()) {
        QStringList values;
        for (int i = 0; i < dataset.FieldCount(); ++i)
            values.append(text(dataset.GetFieldValue(i)));
        rows.append(values.join(u'|'));
    }
    return rows;
}

// Turns a braced list of pairs into named query parameters; the names are given without the colon
// that marks them in the SQL.
TPrettyParams params(const QList<std::pair<QString, Variant>> &values)
{
    TPrettyParams list;
    for (const auto &[name, value] : values)
        list.append(TPrettyParam{name, value});
    return list;
}

// The lines xmlstarlet selects from a file.
QStringList xmlstarlet(const QString &path, const QStringList &arguments)
{
    QProcess process;
    process.start("xmlstarlet", QStringList{"sel", "-T", "-t"} + arguments + QStringList{path});
    // A failure comes back as a single line instead of a thrown error, so the comparison in the
    // test fails and prints the reason.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {"xmlstarlet failed: " + QString::fromUtf8(process.readAllStandardError())};
    QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(u'\n');
    // The templates end each row with a newline, so splitting "a\nb\n" gives a, b and an empty
    // text. Only that last one is dropped; an empty line in the middle stays, because it stands
    // for a row.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

// Provides a folder holding shop.xml and a connection pointed at it but not yet opened, so each
// test can add its tables first.
class ConnectionXmlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        writeFile(folder.filePath("shop.xml"), shopXml);
        // The database of this connection is a folder; the tables' file names are relative to it.
        connection.SetDatabase(folder.path());
    }

    // Adds a definition to the connection's own list and returns it, so the caller can add fields
    // and formats before Open. For "shop.xml" the table name becomes "shop", which is also the
    // name the queries use.
    TXmlTable *addTable(const QString &fileName, const QString &root, const QString &record,
                        bool attributes, bool expand)
    {
        TXmlTable *table = connection.Tables()->Add();
        table->FileName = fileName;
        table->TableName = TXmlTable::WithoutFolderAndExtension(fileName);
        table->Root = root;
        table->RecordNode = record;
        table->AttributesAsFields = attributes;
        table->ExpandNodeAsFields = expand;
        return table;
    }

    // Needs an open connection. The dataset is deleted before the rows are returned, so nothing of
    // it is left when a test closes the connection afterwards.
    QStringList select(const QString &sql, const TPrettyParams &values = {})
    {
        std::unique_ptr<TDataSet> dataset(connection.OpenQuery(nullptr, sql, values, false));
        dataset->Open();
        return rowsOf(*dataset);
    }

    // Members are destroyed in reverse order, so the connection goes first, while its folder and
    // the regional settings still exist.
    RegionalScope regional{RegionalSettings()};
    QTemporaryDir folder;
    TConnectionXML connection;
};

// One table definition and the xmlstarlet template that extracts, from the
// same file, what its rows must hold.
struct LoaderCase
{
    const char *name;
    QString root;
    // Either a full path such as "/Shop/Orders/Order" or just the element name; the cases use
    // both.
    QString record;
    bool attributes;
    bool expand;
    // Column names are matched to elements and attributes without regard to case. A name that is
    // found nowhere gives an empty column, not an error.
    QStringList columns;
    // Has to print the bars between columns itself, including those around columns that must stay
    // empty, and a newline after each record.
    QStringList xmlstarletTemplate;
};

// XPath that matches an element name as the loader does, ignoring case.
const QString anyOrder = "/Shop/Orders/*[translate(name(),'ORDER','order')='order']";

// Runs different definitions over one file and lets xmlstarlet say what the rows must be. In the
// first case the first order gives "|Ada|second|||": id is an attribute and isn't read, the later
// of the two Note elements wins, and Street, city and Missing stay empty.
TEST_F(ConnectionXmlTest, LoadedRowsMatchWhatXmlstarletSelects)
{
    // In the second case city is filled from the attribute of the Address child while Street stays
    // empty, since nested elements need the expand flag. In the last case the path breaks off at
    // Missing, so the search for Orders goes on from Shop and yields the single row "north|".
    const QList<LoaderCase> cases{
        {"plain children only: attributes and nested elements never reach columns",
         "/Shop/Orders", "/Shop/Orders/Order", false, false,
         {"id", "Customer", "Note", "Street", "city", "Missing"},
         {"-m", anyOrder, "-o", "|", "-v", "Customer", "-o", "|", "-v", "Note[last()]", "-o", "|||", "-n"}},
        {"attributes of the record and of its children",
         "/Shop/Orders", "Order", true, false,
         {"ID", "status", "customer", "city", "Street"},
         {"-m", anyOrder, "-v", "@id", "-o", "|", "-v", "@status", "-o", "|", "-v", "Customer", "-o", "|", "-v",
          "*/@city", "-o", "|", "-n"}},
        {"nested elements expanded",
         "/Shop/Orders", "/Shop/Orders/Order", true, true,
         {"id", "Street", "Zip", "city", "Total"},
         {"-m", anyOrder, "-v", "@id", "-o", "|", "-v", "Address/Street", "-o", "|", "-v", "Address/Zip", "-o",
          "|", "-v", "Address/@city", "-o", "|", "-v", "Total", "-n"}},
        {"a top-level record node: the document itself holds it",
         "", "/Shop", false, false,
         {"Info", "Customer"},
         {"-m", "/Shop", "-v", "Info", "-o", "|", "-n"}},
        {"a root path that stops early keeps the last node found",
         "/Shop/Missing/Deeper", "Orders", true, false,
         {"region", "Order"},
         {"-m", "/Shop/Orders", "-v", "@region", "-o", "|", "-n"}},
    };
    for (const LoaderCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one connection, so the previous table has to be dropped while it is
        // closed; the next Open then loads only the new definition.
        connection.Close();
        connection.Tables()->clear();
        TXmlTable *table = addTable("shop.xml", c.root, c.record, c.attributes, c.expand);
        for (const QString &column : c.columns)
            table->Fields()->Add(column, xdtString, 40);
        connection.Open();
        // No ORDER BY: the rows are expected in the order of the records in the file, which is
        // also the order xmlstarlet prints.
        EXPECT_EQ(select("SELECT * FROM shop"), xmlstarlet(folder.filePath("shop.xml"), c.xmlstarletTemplate));
    }
}

// A root path without its leading slash is not an error: Open succeeds and the table exists, but
// it has no rows.
TEST_F(ConnectionXmlTest, RootNotStartingWithASlashFindsNothing)
{
    addTable("shop.xml", "Shop/Orders", "Order", false, false)->Fields()->Add("Customer", xdtString, 10);
    connection.Open();
    EXPECT_TRUE(select("SELECT * FROM shop").isEmpty());
}

// A number column of a file, what it must hold, and the XPath number that
// xmlstarlet reads from the same file for it.
struct NumberCase
{
    const char *name;
    RegionalSettings regional;
    // A null QChar in both separators means the table names none, and the system's settings with
    // the swap rule apply.
    QChar thousand;
    QChar decimal;
    // One record is written for each text, so this list and the expected numbers must have the
    // same length and order.
    QStringList texts;
    QList<double> expected;
    QString xpath;
};

// Default settings stand for the system with a decimal point; the counterpart in the cases is
// CommaRegionalSettings().
RegionalSettings pointSettings()
{
    return RegionalSettings();
}

// Separators named by the table win over the system's. Without them, the system's pair is used, or
// the same pair exchanged when the file is written the other way round: with a decimal point
// system "12,5" is read as 12.5.
TEST_F(ConnectionXmlTest, NumbersFollowTheTableSeparatorsOrTheSwapRule)
{
    // The inner translate deletes the dots and the outer one turns the comma into a point:
    // "1.234,56" becomes "1234,56", then "1234.56".
    const QString dropPointsReadCommas = "number(translate(translate(Amount,'.',''),',','.'))";
    const QString commaAsPoint = "number(translate(Amount,',','.'))";
    const QList<NumberCase> cases{
        {"both separators named, decimal point system", pointSettings(), u'.', u',', {"1.234,56", "2.000.000,5"},
         {1234.56, 2000000.5}, dropPointsReadCommas},
        {"both separators named, decimal comma system", CommaRegionalSettings(), u'.', u',', {"1.234,56", "7"},
         {1234.56, 7}, dropPointsReadCommas},
        {"a file that swaps the system's separators", pointSettings(), QChar(), QChar(), {"12,5", "3,25", "7"},
         {12.5, 3.25, 7}, commaAsPoint},
        {"a file that swaps them under a decimal comma", CommaRegionalSettings(), QChar(), QChar(), {"12.5", "0.75"},
         {12.5, 0.75}, "number(Amount)"},
        {"a file written with the system's own separators", CommaRegionalSettings(), QChar(), QChar(),
         {"12,5", "1,25"}, {12.5, 1.25}, commaAsPoint},
    };
    for (const NumberCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Hides the fixture member of the same name for one round. It must exist before Open,
        // because the texts are converted during the load.
        RegionalScope regional(c.regional);
        QByteArray xml = "<Rows>";
        // The same text goes into both elements, so the float and the currency conversion can be
        // checked against each other.
        for (const QString &value : c.texts)
            xml += "<Row><Amount>" + value.toUtf8() + "</Amount><Price>" + value.toUtf8() + "</Price></Row>";
        writeFile(folder.filePath("numbers.xml"), xml + "</Rows>");
        connection.Close();
        connection.Tables()->clear();
        TXmlTable *table = addTable("numbers.xml", "/Rows", "Row", false, false);
        table->ThousandSeparator = c.thousand;
        table->DecimalSeparator = c.decimal;
        table->Fields()->Add("Amount", xdtFloat);
        table->Fields()->Add("Price", xdtCurrency);
        connection.Open();
        std::unique_ptr<TDataSet> dataset(connection.OpenQuery(nullptr, "SELECT Amount, Price FROM numbers", {}, false));
        dataset->Open();
        QList<double> amounts;
        QStringList texts;
        for (dataset->First(); !dataset->Eof(); dataset->Next()) {
            EXPECT_EQ(dataset->GetFieldValue(1).type(), Variant::Type::Currency);
            EXPECT_DOUBLE_EQ(dataset->GetFieldValue(1).toDouble(), dataset->GetFieldValue(0).toDouble());
            amounts.append(dataset->GetFieldValue(0).toDouble());
            // Fifteen significant digits print 2000000.5 in full and without rounding noise, the
            // form in which xmlstarlet writes the number.
            texts.append(QString::number(amounts.constLast(), 'g', 15));
        }
        EXPECT_EQ(amounts, c.expected);
        EXPECT_EQ(texts, xmlstarlet(folder.filePath("numbers.xml"), {"-m", "/Rows/Row", "-v", c.xpath, "-n"}));
    }
}

// The first text, "7", has no separator and gives no reason to swap, so the table stays with the
// system's decimal point. The later "12,5" then fails to convert, although the same text in first
// place would have set the swap.
TEST_F(ConnectionXmlTest, TheFirstNumberDecidesTheSwapForTheWholeLoad)
{
    writeFile(folder.filePath("numbers.xml"), "<Rows><Row><Amount>7</Amount></Row><Row><Amount>12,5</Amount></Row></Rows>");
    addTable("numbers.xml", "/Rows", "Row", false, false)->Fields()->Add("Amount", xdtFloat);
    RegionalScope regional(pointSettings());
    try {
        connection.Open();
        FAIL() << "a text read with the system's separators after no swap was decided";
    } catch (const EConvertError &error) {
        // The message must quote the text that failed, so a user can find it in the file.
        EXPECT_NE(error.message().indexOf("12,5"), -1) << error.message().toStdString();
    }
    // A conversion error during the load leaves the connection closed, not half open.
    EXPECT_FALSE(connection.GetActive());
}

// Dates are doubles that can be added to a time of day, as the checks below do to build a date
// with time.
double date(int year, int month, int day)
{
    return DateTimeCodec::encodeDate(year, month, day);
}

double time(int hour, int minute, int second)
{
    return DateTimeCodec::encodeTime(hour, minute, second, 0);
}

// Loads similar records twice: one table has masks and its own texts for true and false, the other
// leaves them empty and has to recognise the forms itself. The second record holds the texts that
// mean "no value".
TEST_F(ConnectionXmlTest, DatesTimesBooleansAndEmptyTextsConvertByTheTableSettings)
{
    writeFile(folder.filePath("events.xml"), R"(<Events>
  <Event><Day>05.03.2021</Day><At>08-05-30</At><Stamp>25/03/2021 14.30.00</Stamp><Done>yes</Done>
    <GuessDay>2021-03-05</GuessDay><GuessStamp>25.03.2021 08:05:30.250</GuessStamp><Flag>TRUE</Flag><Count>12</Count></Event>
  <Event><Day>00.00.0000</Day><At>--</At><Stamp>never</Stamp><Done>NO</Done>
    <GuessDay>03/25/2021</GuessDay><GuessStamp>1.2.2020 8:5</GuessStamp><Flag>false</Flag><Count></Count></Event>
</Events>)");
    TXmlTable *masked = addTable("events.xml", "/Events", "Event", false, false);
    masked->DateFormat = "dd.mm.yyyy";
    // A text equal to the one named here loads as null. It would not be a valid date under the
    // mask, so it has to be recognised before conversion.
    masked->EmptyDate = "00.00.0000";
    masked->TimeFormat = "hh-nn-ss";
    masked->EmptyTime = "--";
    masked->DateTimeFormat = "dd/mm/yyyy hh.nn.ss";
    masked->EmptyDateTime = "never";
    // The file says "yes" and "NO": the table's texts are compared without regard to case.
    masked->BoolTrue = "Yes";
    masked->BoolFalse = "No";
    for (auto [name, type] : QList<std::pair<QString, TXmlDataType>>{{"Day", xdtDate},
                                                                     {"At", xdtTime},
                                                                     {"Stamp", xdtDateTime},
                                                                     {"Done", xdtBool},
                                                                     {"Count", xdtInteger}})
        masked->Fields()->Add(name, type);
    TXmlTable *guessed = connection.Tables()->Add();
    // Copies the settings, so what must differ is cleared afterwards: the masks and boolean texts,
    // so that they are guessed, and the copied fields, so that only the three new ones remain.
    guessed->Assign(*masked);
    guessed->DateFormat.clear();
    guessed->DateTimeFormat.clear();
    guessed->BoolTrue.clear();
    guessed->BoolFalse.clear();
    guessed->Fields()->clear();
    guessed->Fields()->Add("GuessDay", xdtDate);
    guessed->Fields()->Add("GuessStamp", xdtDateTime);
    guessed->Fields()->Add("Flag", xdtBool);
    // Two tables of one file would share its name in SQL: the second one
    // reads a copy.
    QFile::copy(folder.filePath("events.xml"), folder.filePath("guessed.xml"));
    // The query below finds this table as "guessed" though only the file name is changed here, so
    // the SQL name follows the file.
    guessed->FileName = "guessed.xml";
    connection.Open();

    std::unique_ptr<TDataSet> first(connection.OpenQuery(nullptr, "SELECT * FROM events", {}, false));
    first->Open();
    // The mask puts the day first, so "05.03.2021" is the fifth of March and not the third of May.
    EXPECT_EQ(first->GetFieldValue(0).toDateTime(), date(2021, 3, 5));
    EXPECT_EQ(first->GetFieldValue(1).toDateTime(), time(8, 5, 30));
    EXPECT_EQ(first->GetFieldValue(2).toDateTime(), date(2021, 3, 25) + time(14, 30, 0));
    EXPECT_EQ(first->GetFieldValue(3).toBool(), true);
    EXPECT_EQ(first->GetFieldValue(4).toInt(), 12);
    first->Next();
    // Column 3 is left out because "NO" is a real value, false. Column 4 shows that an empty
    // element gives a null integer, not zero.
    for (int column : {0, 1, 2, 4})
        EXPECT_TRUE(first->GetFieldValue(column).isNull()) << column;
    EXPECT_EQ(first->GetFieldValue(3).toBool(), false);

    std::unique_ptr<TDataSet> second(connection.OpenQuery(nullptr, "SELECT * FROM guessed", {}, false));
    second->Open();
    EXPECT_EQ(second->GetFieldValue(0).toDateTime(), date(2021, 3, 5));
    // The milliseconds make the sum inexact, hence a tolerance; 1e-9 of a day is less than a tenth
    // of a millisecond.
    EXPECT_NEAR(second->GetFieldValue(1).toDateTime(),
                date(2021, 3, 25) + DateTimeCodec::encodeTime(8, 5, 30, 250), 1e-9);
    EXPECT_EQ(second->GetFieldValue(2).toBool(), true);
    second->Next();
    // "03/25/2021" with slashes is read month first, while "1.2.2020" with dots is read day first
    // and gives the first of February. Single digits and missing seconds are accepted in "8:5".
    EXPECT_EQ(second->GetFieldValue(0).toDateTime(), date(2021, 3, 25));
    EXPECT_EQ(second->GetFieldValue(1).toDateTime(), date(2020, 2, 1) + time(8, 5, 0));
    EXPECT_EQ(second->GetFieldValue(2).toBool(), false);
}

// Once a table names a text of its own, the usual words no longer count: "True" is refused because
// only "Y" was named. The error comes from Open, before any query.
TEST_F(ConnectionXmlTest, ABooleanTextOutsideTheTableTextsFailsTheOpen)
{
    writeFile(folder.filePath("flags.xml"), "<R><F><On>True</On></F></R>");
    TXmlTable *table = addTable("flags.xml", "/R", "F", false, false);
    table->BoolTrue = "Y";
    table->Fields()->Add("On", xdtBool);
    EXPECT_THROW(connection.Open(), EConvertError);
    EXPECT_FALSE(connection.GetActive());
}

// Adds a second file and opens the connection, so these tests start with the tables shop and
// customers loaded.
class ConnectionXmlSqlTest : public ConnectionXmlTest
{
protected:
    void SetUp() override
    {
        // Has to run first: it creates shop.xml and points the connection at the folder.
        ConnectionXmlTest::SetUp();
        writeFile(folder.filePath("customers.xml"), R"(<Customers>
  <Customer><Name>Ada</Name><Country>NO</Country></Customer>
  <Customer><Name>Bo &amp; Co</Name><Country>SE</Country></Customer>
  <Customer><Name>A*</Name><Country>DK</Country></Customer>
</Customers>)");
        TXmlTable *orders = addTable("shop.xml", "/Shop/Orders", "Order", true, false);
        orders->Fields()->Add("id", xdtInteger);
        orders->Fields()->Add("Customer", xdtString, 20);
        orders->Fields()->Add("Total", xdtFloat);
        orders->Fields()->Add("Note", xdtString, 20);
        TXmlTable *customers = addTable("customers.xml", "/Customers", "Customer", false, false);
        customers->Fields()->Add("Name", xdtString, 20);
        customers->Fields()->Add("Country", xdtString, 2);
        // Comes last, since the tables are loaded with the fields they have at this moment.
        connection.Open();
    }
};

// Order 3 drops out of the join because no customer is called Cy. "Bo & Co" matches because the
// entity is decoded in both files.
TEST_F(ConnectionXmlSqlTest, TablesJoinAndTakeParametersWithNull)
{
    EXPECT_EQ(select("SELECT o.id, c.Country, o.Total FROM shop o JOIN customers c ON c.Name = o.Customer "
                     "ORDER BY o.id"),
              (QStringList{"1|NO|12.5", "2|SE|7.25"}));
    // IS matches a bound null, where an equals sign would find no row. Order 2 has an empty Note
    // and order 3 has none; both load as null.
    EXPECT_EQ(select("SELECT id FROM shop WHERE Note IS :note ORDER BY id", params({{"note", Variant::null()}})),
              (QStringList{"2", "3"}));
    EXPECT_EQ(select("SELECT id FROM shop WHERE Note IS :note", params({{"note", "second"}})), QStringList{"1"});
}

TEST_F(ConnectionXmlSqlTest, ColumnFiltersBindTextsUnchanged)
{
    std::unique_ptr<TDataSet> dataset(connection.OpenQuery(nullptr, "SELECT Name FROM customers", {}, false));
    // The star must reach the comparison as a plain character: taken as a wildcard, "A*" would
    // also find Ada.
    TConnectionFilterItem equals{"Name", TConnectionFilterItem::Equals, quint8(ftString), Variant("A*"), {}};
    // Puts the filtered statement into the existing dataset and leaves it open, so the rows can be
    // read without calling Open.
    connection.ApplyFilter(dataset.get(), "SELECT Name FROM customers", {}, {equals});
    EXPECT_EQ(rowsOf(*dataset), QStringList{"A*"});

    TConnectionFilterItem like{"Name", TConnectionFilterItem::Like, quint8(ftString), Variant("A"), {}};
    connection.ApplyFilter(dataset.get(), "SELECT Name FROM customers", {}, {like});
    QStringList liked = rowsOf(*dataset);
    liked.sort();
    EXPECT_EQ(liked, (QStringList{"A*", "Ada"}));

    // The bounds are combined with the statement's own condition and parameter. Of the ids below
    // 3, order 1 has 12.5 and falls outside 5 to 10, which leaves order 2. The dataset also takes
    // on the new columns here.
    TConnectionFilterItem between{"Total", TConnectionFilterItem::Between, quint8(ftFloat), 5.0, 10.0};
    connection.ApplyFilter(dataset.get(), "SELECT id, Total FROM shop WHERE id < :most", params({{"most", 3}}),
                           {between});
    EXPECT_EQ(rowsOf(*dataset), QStringList{"2|7.25"});
}

TEST_F(ConnectionXmlSqlTest, TableQueriesLookupsAndTheReadOnlyAnswers)
{
    std::unique_ptr<TDataSet> table(connection.OpenTable(nullptr, "shop", "Total > 10"));
    table->Open();
    // Order 3 has no Total; its null doesn't satisfy the condition.
    EXPECT_EQ(rowsOf(*table), QStringList{"1|Ada|12.5|second"});
    EXPECT_EQ(connection.Find("SELECT * FROM shop", "id", "Customer", params({{"id", 2}})).toText(), "Bo & Co");

    // A statement that would change data is not carried out and answers -1, as the unchanged count
    // shows. Passing one to OpenQuery throws instead, because there it has no rows to return.
    EXPECT_EQ(connection.ExecuteQuery("DELETE FROM shop", {}), -1);
    EXPECT_EQ(select("SELECT count(*) FROM shop"), QStringList{"3"});
    EXPECT_THROW(connection.OpenQuery(nullptr, "DELETE FROM shop", {}, false), Exception);

    QStringList tables;
    connection.GetTables(tables, true);
    // Tables are listed in the order they were defined, not sorted by name.
    EXPECT_EQ(tables, (QStringList{"shop", "customers"}));
    QStringList fields;
    connection.GetFields("customers", fields, true);
    EXPECT_EQ(fields, (QStringList{"Name", "Country"}));
    // The row limit of 10 leaves no trace in the statement.
    EXPECT_EQ(connection.GetSelectSQL("shop", 10, true), "SELECT * FROM [shop]");
    EXPECT_TRUE(connection.ReadOnly());
    EXPECT_FALSE(connection.ThreadReady());
    EXPECT_FALSE(connection.SupportsTransaction());
    EXPECT_EQ(connection.ConnectionName(), "XML");
    QStringList info;
    connection.GetInfo(info);
    EXPECT_EQ(info, QStringList{"Database: " + folder.path()});
}

// Queries read what the last Open loaded, so a rewritten file still shows its three old customers
// until the connection is reopened. The new record has no Country, which gives the empty second
// column.
TEST_F(ConnectionXmlSqlTest, AChangedFileIsSeenAtTheNextOpen)
{
    writeFile(folder.filePath("customers.xml"), "<Customers><Customer><Name>Eve</Name></Customer></Customers>");
    EXPECT_EQ(select("SELECT Name FROM customers").size(), 3);
    connection.Close();
    connection.Open();
    EXPECT_EQ(select("SELECT Name, Country FROM customers"), QStringList{"Eve|"});
}

TEST_F(ConnectionXmlTest, FailuresNameTheirCause)
{
    connection.SetDatabase(folder.filePath("gone"));
    try {
        connection.Open();
        FAIL();
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), folder.filePath("gone") + " doesn't exists.");
    }
    // The failed Open above does not spoil the connection; it can be given another folder and
    // tried again.
    connection.SetDatabase(folder.path());
    writeFile(folder.filePath("broken.xml"), "<Rows><Row>1</Rows>");
    addTable("broken.xml", "/Rows", "Row", false, false)->Fields()->Add("Row", xdtString);
    try {
        connection.Open();
        FAIL();
    } catch (const Exception &error) {
        EXPECT_TRUE(error.message().startsWith("XML parse error at offset")) << error.message().toStdString();
    }
    EXPECT_FALSE(connection.GetActive());
    try {
        // An unknown name throws instead of returning null, so callers needn't test the result.
        connection.Tables()->TableByName("nothing");
        FAIL();
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), "Table nothing doesn't exists.");
    }
}

// References to entities declared in the document stay in the value as written. Each of a, b and c
// repeats the one before, so expanding "&c;" would yield thousands of letters, and "&secret;"
// would bring in the other file's text. The predefined "&amp;" and the character reference "&#65;"
// are still decoded, to "&A".
TEST_F(ConnectionXmlTest, EntitiesAreNeitherFetchedNorExpanded)
{
    writeFile(folder.filePath("secret.txt"), "top secret");
    const QByteArray xml = "<?xml version=\"1.0\"?>\n"
                           "<!DOCTYPE Rows [\n"
                           "  <!ENTITY secret SYSTEM \"file://" + folder.filePath("secret.txt").toUtf8() + "\">\n"
                           "  <!ENTITY a \"aaaaaaaaaaaaaaaa\">\n"
                           "  <!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">\n"
                           "  <!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">\n"
                           "]>\n"
                           "<Rows><Row><Value>&secret;</Value><Many>&c;</Many><Amp>&amp;&#65;</Amp></Row></Rows>\n";
    writeFile(folder.filePath("entities.xml"), xml);
    TXmlTable *table = addTable("entities.xml", "/Rows", "Row", false, false);
    table->Fields()->Add("Value", xdtMemo);
    table->Fields()->Add("Many", xdtMemo);
    table->Fields()->Add("Amp", xdtString, 5);
    connection.Open();
    EXPECT_EQ(select("SELECT * FROM entities"), QStringList{"&secret;|&c;|&A"});
}

TEST(ConnectionXmlStoredForm, TablesRoundTripInTheirPublishedOrder)
{
    ClassRegistry::registerClass<TXmlDatabaseHolder>();
    TXmlDatabaseHolder holder;
    // The path is only stored, never opened, so the test doesn't depend on the platform.
    holder.Connection()->SetDatabase("C:\\Data\\");
    TXmlTable *table = holder.Connection()->Tables()->Add();
    table->FileName = "orders.xml";
    table->TableName = "orders";
    table->Root = "/Shop/Orders";
    table->RecordNode = "/Shop/Orders/Order";
    table->AttributesAsFields = true;
    table->DecimalSeparator = u',';
    table->BoolTrue = "Ja";
    table->Fields()->Add("Total", xdtCurrency);
    table->Fields()->Add("Name", xdtString, 30);
    QStringList text;
    WriteComponentToText(&holder, text);
    // Properties come in their declared order, not in that of the assignments: RecordNode follows
    // Fields although it was set earlier. Values left at their default are omitted, such as
    // ExpandNodeAsFields, or the string type of Name.
    const QStringList expected{
        "object Db: TXmlDatabaseHolder",
        "  Connection.Database = 'C:\\Data\\'",
        "  Connection.Tables = <",
        "    item",
        "      FileName = 'orders.xml'",
        "      TableName = 'orders'",
        "      Root = '/Shop/Orders'",
        "      Fields = <",
        "        item",
        "          FieldName = 'Total'",
        "          DataType = xdtCurrency",
        "        end",
        "        item",
        "          FieldName = 'Name'",
        "          Size = 30",
        "        end>",
        "      RecordNode = '/Shop/Orders/Order'",
        "      AttributesAsFields = True",
        "      DecimalSeparator = ','",
        "      BoolTrue = 'Ja'",
        "    end>",
        "end",
    };
    EXPECT_EQ(text, expected);

    TXmlDatabaseHolder read;
    ReadRootFromText(&read, text, false);
    // Both lookups ignore case: "ORDERS" finds orders, and "name" finds Name below.
    const TXmlTable *back = read.Connection()->Tables()->TableByName("ORDERS");
    EXPECT_EQ(back->DecimalSeparator, u',');
    // The stored text has no line for this separator, so it must still be null after reading,
    // which keeps "not named" distinct from any character.
    EXPECT_TRUE(back->ThousandSeparator.isNull());
    EXPECT_EQ(back->Fields()->FindField("name")->Size, 30);
    QStringList again;
    WriteComponentToText(&read, again);
    EXPECT_EQ(again, text);
}

} // namespace

#include "test_ConnectionXML.moc"
