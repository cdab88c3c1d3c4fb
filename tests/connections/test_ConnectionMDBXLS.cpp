/*
 * Checks the connection that reads Excel and Access files, first through the texts it builds and
 * then over real workbooks. The plain tests need no file: they compare connection strings, masked
 * passwords, rewritten SELECT statements and the stored form of the settings. The parameterised
 * fixture makes the workbooks in a temporary folder, opens one of them and runs the same test
 * bodies for the .xlsx and the .xls format, branching where the two workbooks differ. The last
 * test walks through files that cannot be opened and expects an exception that names the file.
 */
#include "tests/support/SpreadsheetFixtures.h"

#include "connections/ConnectionTexts.h"
#include "connections/TConnectionMDBXLS.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "platform/data/TDataSet.h"
#include "platform/data/TField.h"
#include "platform/streaming/ClassRegistry.h"
#include "platform/streaming/Component.h"
#include "platform/streaming/ComponentText.h"
#include "platform/streaming/PublishedProperties.h"

#include <QFile>
#include <QMetaProperty>

#include <memory>

namespace {

TEST(ConnectionMDBXLSStrings, ConnectionStringsByExtension)
{
    struct Case
    {
        const char *fileName;
        bool readOnly;
        const char *expected;
    };
    // The extension picks the provider without regard to case, so Book.XLSX and book.Xls count as
    // workbooks. The read-only flag adds Mode=Read for workbooks and leaves the .mdb string
    // without it. A name with another extension, or an empty one, comes back unchanged as the
    // whole connection string.
    const Case cases[] = {
        {"C:\\Data\\Book.XLSX", false,
         "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=C:\\Data\\Book.XLSX;"
         "Extended Properties=\"Excel 12.0;HDR=Yes\";Persist Security Info=true"},
        {"/srv/book.xlsx", true,
         "Provider=Microsoft.ACE.OLEDB.12.0;Data Source=/srv/book.xlsx;"
         "Extended Properties=\"Excel 12.0;HDR=Yes\";;Mode=Read;Persist Security Info=true"},
        {"book.xls", false,
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=book.xls;"
         "Extended Properties=\"Excel 8.0;HDR=Yes\";Persist Security Info=true"},
        {"book.Xls", true,
         "Provider=Microsoft.Jet.OLEDB.4.0;Data Source=book.Xls;"
         "Extended Properties=\"Excel 8.0;HDR=Yes\";;Mode=Read;Persist Security Info=true"},
        {"db.mdb", true, "Provider=Microsoft.Jet.OLEDB.4.0;Password=\"\";Data Source=db.mdb;Persist Security Info=True"},
        {"notes.txt", true, "notes.txt"},
        {"", false, ""},
    };
    for (const Case &c : cases) {
        // A fresh connection for each row keeps the file name and flag of one case from reaching
        // the next.
        TConnectionMDBXLS connection;
        connection.SetFileName(QString::fromUtf8(c.fileName));
        connection.SetReadOnlySetting(c.readOnly);
        EXPECT_EQ(connection.GetConnectionString(), QString::fromUtf8(c.expected)) << c.fileName;
        // The kind's own strings never ask for a login.
        if (QString::fromUtf8(c.expected).contains(QStringLiteral("Persist Security Info"))) {
            // The rows for notes.txt and the empty name are left out here: their strings lack the
            // key, and a string without it does ask for a login, as the next test shows.
            EXPECT_FALSE(TCustomConnectionADO::LoginPromptWanted(connection.GetConnectionString())) << c.fileName;
        }
    }
}

TEST(ConnectionMDBXLSStrings, LoginPromptByPersistSecurityInfo)
{
    // A missing key counts the same as False: both ask for a login. Just a true value switches the
    // prompt off, whatever the letter case of key and value and wherever the key stands in the
    // string.
    EXPECT_TRUE(TCustomConnectionADO::LoginPromptWanted(QStringLiteral("Provider=X;Data Source=y")));
    EXPECT_TRUE(TCustomConnectionADO::LoginPromptWanted(QStringLiteral("Persist Security Info=False")));
    EXPECT_FALSE(TCustomConnectionADO::LoginPromptWanted(QStringLiteral("Provider=X;Persist Security Info=TRUE")));
    EXPECT_FALSE(TCustomConnectionADO::LoginPromptWanted(QStringLiteral("persist security info=true;Provider=X")));
}

TEST(ConnectionMDBXLSStrings, PasswordsMaskedAndTopAsLimit)
{
    // Both spellings of the key, Password and PWD, lose their value, while the keys, the
    // separators and the other parts stay in place, so the string can still be read in a message.
    EXPECT_EQ(TCustomConnectionADO::MaskPasswords(QStringLiteral("Provider=X;Password=secret;PWD=s2;User=u")),
              QStringLiteral("Provider=X;Password=") + ConnectionTexts::PasswordMask + QStringLiteral(";PWD=")
                  + ConnectionTexts::PasswordMask + QStringLiteral(";User=u"));
    // The number is taken out of TOP 5 and put at the end as LIMIT 5 on a line of its own, because
    // SQLite knows LIMIT and has no TOP.
    EXPECT_EQ(TConnectionMDBXLS::TopAsLimit(QStringLiteral("SELECT TOP 5 * FROM [Data$]")),
              QStringLiteral("SELECT * FROM [Data$]\r\nLIMIT 5"));
    // Leading blanks, letter case and the inner line break survive. The closing semicolon is
    // dropped, since a LIMIT placed after it would no longer belong to the statement.
    EXPECT_EQ(TConnectionMDBXLS::TopAsLimit(QStringLiteral("  select top 2 Name\nFROM [a$] ORDER BY Name;")),
              QStringLiteral("  select Name\nFROM [a$] ORDER BY Name\r\nLIMIT 2"));
    // Without a number behind it, Top is an ordinary column name and the statement must come back
    // untouched.
    EXPECT_EQ(TConnectionMDBXLS::TopAsLimit(QStringLiteral("SELECT Top FROM t")), QStringLiteral("SELECT Top FROM t"));
}

TEST(ConnectionMDBXLSStrings, KindTextsAndStoredSettings)
{
    TConnectionMDBXLS connection;
    EXPECT_EQ(connection.ConnectionName(), QStringLiteral("Excel and Access files"));
    EXPECT_EQ(connection.GetSelectSQL(QStringLiteral("Data$"), 10, true), QStringLiteral("SELECT TOP 10 * FROM [Data$]"));
    EXPECT_EQ(connection.QuoteBegin(), QStringLiteral("["));
    EXPECT_EQ(connection.QuoteEnd(), QStringLiteral("]"));
    // ReadOnly() is the answer of the kind itself: it is true here although nobody has set the
    // stored read-only flag, which is reached through ReadOnlySetting().
    EXPECT_TRUE(connection.ReadOnly());
    EXPECT_EQ(connection.GetParameters(), QString());
    QStringList info;
    connection.GetInfo(info);
    // With no file name set the connection string is empty, so its line holds just the two blanks
    // of the indent.
    EXPECT_EQ(info, QStringList({QStringLiteral("Connection string:"), QStringLiteral("  ")}));
    const QMetaObject *meta = connection.metaObject();
    // indexOfProperty answers -1 for an unknown name and property(-1) gives an invalid object, so
    // a renamed or removed property is caught by the isValid check.
    const QMetaProperty readOnly = meta->property(meta->indexOfProperty("ReadOnly"));
    ASSERT_TRUE(readOnly.isValid());
    // Writers normally skip a property that is at its default. This one is marked to be written
    // even then, so False also appears in the stored text.
    EXPECT_TRUE(PublishedProperties::isAlwaysStored(meta, readOnly));
    EXPECT_TRUE(meta->property(meta->indexOfProperty("FileName")).isValid());

    TConnectionMDBXLS copy;
    connection.SetFileName(QStringLiteral("a.xlsx"));
    connection.SetReadOnlySetting(true);
    // Assign has to carry both settings; the values differ from those of a new connection, so a
    // copy that was skipped would show.
    copy.Assign(&connection);
    EXPECT_EQ(copy.FileName(), QStringLiteral("a.xlsx"));
    EXPECT_TRUE(copy.ReadOnlySetting());
}

// Gives the streaming code a component with a connection nested in it, so that the settings are
// written as Connection.FileName and Connection.ReadOnly inside the holder's block.
class TSheetDatabaseHolder : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TConnectionMDBXLS *Connection READ Connection)

public:
    // A connection passed in is taken over: it becomes a child of the holder and is deleted with
    // it, so the caller must not delete it or keep it on the stack. Without one the holder makes
    // its own.
    explicit TSheetDatabaseHolder(TConnectionMDBXLS *connection = nullptr)
        : m_connection(connection ? connection : new TConnectionMDBXLS)
    {
        setObjectName("Db");
        m_connection->setParent(this);
    }
    TConnectionMDBXLS *Connection() const { return m_connection; }

private:
    TConnectionMDBXLS *m_connection;
};

TEST(ConnectionMDBXLSStrings, StoredFormWritesReadOnlyAlwaysAndReadsBack)
{
    ClassRegistry::registerClass<TSheetDatabaseHolder>();
    TSheetDatabaseHolder holder;
    holder.Connection()->SetFileName("C:\\Data\\Book.xlsx");
    QStringList text;
    WriteComponentToText(&holder, text);
    const QString joined = text.join('\n');
    EXPECT_TRUE(joined.contains("Connection.FileName = 'C:\\Data\\Book.xlsx'")) << joined.toStdString();
    // Nothing set the flag, so this line proves that the default False is written too.
    EXPECT_TRUE(joined.contains("Connection.ReadOnly = False")) << joined.toStdString();

    TSheetDatabaseHolder read;
    // Both values differ from those of a new holder, so they can only have come from the text.
    ReadRootFromText(&read,
                     {"object Db: TSheetDatabaseHolder", "  Connection.FileName = 'b.xls'",
                      "  Connection.ReadOnly = True", "end"},
                     false);
    EXPECT_EQ(read.Connection()->FileName(), QStringLiteral("b.xls"));
    EXPECT_TRUE(read.Connection()->ReadOnlySetting());
}

// The parameter is the file name of a workbook inside the temporary folder. A test body starts
// with the connection already open on it.
class ConnectionMDBXLSTest : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        // A skip or a fatal failure in SetUp keeps the test body from running, so the bodies can
        // rely on an open connection. A machine without the Python packages skips these tests
        // instead of failing them.
        if (!SpreadsheetFixtures::Available())
            GTEST_SKIP() << "python3 with openpyxl, xlwt and xlrd is not installed";
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(SpreadsheetFixtures::Make(dir.path()));
        connection.SetFileName(dir.filePath(QString::fromUtf8(GetParam())));
        connection.Open();
    }

    bool isXlsx() const { return QString::fromUtf8(GetParam()).endsWith(QStringLiteral("xlsx")); }

    std::unique_ptr<TDataSet> query(const QString &sql, const TPrettyParams &params = {})
    {
        // The caller owns the dataset through the unique_ptr. A refused statement may throw from
        // either of these two calls, which the write test below relies on.
        std::unique_ptr<TDataSet> dataset(connection.OpenQuery(nullptr, sql, params, false));
        dataset->Open();
        return dataset;
    }

    // Declared before the connection and therefore destroyed after it, so the folder is removed
    // once the connection has let go of the workbook.
    QTemporaryDir dir;
    TConnectionMDBXLS connection;
};

TEST_P(ConnectionMDBXLSTest, SheetsAreTablesWithNamedColumns)
{
    QStringList tables;
    connection.GetTables(tables, true);
    // Sorting makes the comparison independent of the order in which the sheets are listed.
    tables.sort();
    if (isXlsx())
        EXPECT_EQ(tables, QStringList({"Data$", "Empty$", "In.line$", "Specials$"}));
    else
        EXPECT_EQ(tables, QStringList({"Data$", "Second$"}));
    QStringList fields;
    // The third column is called F3 after its position, just as the single column of the empty
    // sheet below is F1. Name1 keeps the later column apart from Name, so each field can be
    // addressed by name.
    connection.GetFields(QStringLiteral("Data$"), fields, true);
    if (isXlsx())
        EXPECT_EQ(fields, QStringList({"Name", "Qty", "F3", "Day", "Ok", "Name1", "Mixed"}));
    else
        EXPECT_EQ(fields, QStringList({"Name", "Qty", "F3", "Day", "Name1", "Mixed"}));
    if (isXlsx()) {
        // A sheet name with a dot is one table name.
        QStringList inlineFields;
        connection.GetFields(QStringLiteral("In.line$"), inlineFields, false);
        EXPECT_EQ(inlineFields, QStringList({"Code", "Label"}));
        auto rows = query(QStringLiteral("SELECT Label FROM [In.line$] WHERE Code = 'B'"));
        EXPECT_EQ(rows->Fields(0)->AsString(), QStringLiteral("beta"));
        QStringList emptyFields;
        connection.GetFields(QStringLiteral("Empty$"), emptyFields, false);
        // An empty sheet still has one column, which keeps SELECT * valid on it; the result simply
        // has no rows.
        EXPECT_EQ(emptyFields, QStringList({"F1"}));
        EXPECT_TRUE(query(QStringLiteral("SELECT * FROM [Empty$]"))->IsEmpty());
    }
}

TEST_P(ConnectionMDBXLSTest, ColumnTypesFromTheCells)
{
    auto data = query(QStringLiteral("SELECT * FROM [Data$]"));
    EXPECT_EQ(data->FieldByName(QStringLiteral("Name"))->DataType(), ftWideString);
    EXPECT_EQ(data->FieldByName(QStringLiteral("Qty"))->DataType(), ftFloat);
    EXPECT_EQ(data->FieldByName(QStringLiteral("Day"))->DataType(), ftDateTime);
    EXPECT_EQ(data->FieldByName(QStringLiteral("Mixed"))->DataType(), ftWideString);
    EXPECT_EQ(data->FieldByName(QStringLiteral("Day"))->AsDateTime(), DateTimeCodec::encodeDate(2020, 1, 2));
    // The first value is the number 1, yet the column is text because later cells hold words; the
    // type comes from the whole column, not from its first cell.
    EXPECT_EQ(data->FieldByName(QStringLiteral("Mixed"))->AsString(), QStringLiteral("1"));
    if (isXlsx()) {
        EXPECT_EQ(data->FieldByName(QStringLiteral("Ok"))->DataType(), ftBoolean);
    }
    QStringList mixed;
    for (; !data->Eof(); data->Next())
        mixed.append(data->FieldByName(QStringLiteral("Mixed"))->AsString());
    // Every value of a mixed column stays, as text.
    EXPECT_EQ(mixed, isXlsx() ? QStringList({"1", "two", "TRUE"}) : QStringList({"1", "two", "4.25"}));
}

TEST_P(ConnectionMDBXLSTest, SelectWithParametersAndTop)
{
    TPrettyParams params;
    // The parser fills the list with the names it finds after a colon; the value is left to the
    // caller, who sets it before the query runs.
    connection.ProcessParameters(QStringLiteral("SELECT Name FROM [Data$] WHERE Qty > :least"), params);
    // Must stop the test on failure, because the lines below index the first entry.
    ASSERT_EQ(params.size(), 1);
    EXPECT_EQ(params.at(0).ParamName, QStringLiteral("least"));
    params[0].ParamValue = 5;
    auto found = query(QStringLiteral("SELECT Name FROM [Data$] WHERE Qty > :least"), params);
    QStringList names;
    for (; !found->Eof(); found->Next())
        names.append(found->Fields(0)->AsString());
    // The .xlsx "fig" row holds the formula 2*3 as its quantity.
    EXPECT_EQ(names, isXlsx() ? QStringList({"pear", "fig"}) : QStringList({"pear"}));

    auto top = query(connection.GetSelectSQL(QStringLiteral("Data$"), 2, false));
    // The sheet has three rows, so a count of 2 shows that the TOP of the generated statement took
    // effect.
    EXPECT_EQ(top->RecordCount(), 2);
    // Looks for the row whose Name is apple and answers its Qty.
    EXPECT_EQ(connection.Find(QStringLiteral("SELECT * FROM [Data$]"), QStringLiteral("Name"), QStringLiteral("Qty"),
                              {{QStringLiteral("Name"), QStringLiteral("apple")}})
                  .toDouble(),
              3.0);
    // The last argument is a condition on the records, written without WHERE; the generated name
    // F3 works in it like a real heading.
    std::unique_ptr<TDataSet> table(connection.OpenTable(nullptr, QStringLiteral("Data$"), QStringLiteral("F3 > 2")));
    table->Open();
    EXPECT_EQ(table->FieldByName(QStringLiteral("Name"))->AsString(), QStringLiteral("fig"));
}

TEST_P(ConnectionMDBXLSTest, NothingIsWritten)
{
    EXPECT_TRUE(connection.ReadOnly());
    EXPECT_THROW(connection.ExecuteQuery(QStringLiteral("DELETE FROM [Data$]"), {}), Exception);
    EXPECT_THROW(connection.Import(nullptr, QStringLiteral("Data$"), QString(), QString(), QString()), Exception);
    // A changing statement is refused on the query path as well, not just in ExecuteQuery.
    EXPECT_THROW(query(QStringLiteral("DELETE FROM [Data$]")), Exception);
    // Counts again on the same connection: all three rows must still be there after the refused
    // attempts.
    auto rows = query(QStringLiteral("SELECT COUNT(*) FROM [Data$]"));
    EXPECT_EQ(rows->Fields(0)->AsInteger(), 3);
}

INSTANTIATE_TEST_SUITE_P(Formats, ConnectionMDBXLSTest, ::testing::Values("book.xlsx", "book.xls"));

TEST(ConnectionMDBXLSOpen, FilesItCannotReadFailWithAMessage)
{
    QTemporaryDir dir;
    const QString notes = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a workbook");
    // Closing flushes the buffered bytes; a copy made by name before that could end up empty.
    file.close();
    const QString broken = dir.filePath(QStringLiteral("broken.xlsx"));
    QFile::copy(notes, broken);
    // Four ways to fail: an extension the kind does not know, a workbook extension over plain
    // text, and two files that were never created.
    for (const QString &name : {notes, broken, dir.filePath(QStringLiteral("gone.xls")),
                                dir.filePath(QStringLiteral("db.mdb"))}) {
        TConnectionMDBXLS connection;
        connection.SetFileName(name);
        try {
            connection.Open();
            // Records the failure without leaving the loop, so the remaining names are still
            // tried.
            ADD_FAILURE() << "opened " << name.toStdString();
        } catch (const Exception &e) {
            EXPECT_TRUE(e.message().contains(name)) << e.message().toStdString();
        }
        // Checked after the try block, so a failed Open must also leave the connection inactive.
        EXPECT_FALSE(connection.GetActive());
    }
}

} // namespace

#include "test_ConnectionMDBXLS.moc"
