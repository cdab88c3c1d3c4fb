/*
 * Runs imports from a memory dataset into a SQLite table and into another memory dataset, and
 * requires both to give the same rows and counts. An import starts at the source's current row, so
 * the tests move the source to its first row before each run. The mode text decides what happens
 * when a row's key is already in the target, and keys match without regard to case. Targets are
 * rebuilt between runs, because each run changes them.
 */
#include "SqliteTestConnection.h"

#include "connections/DataSetImportTarget.h"
#include "core/support/Exception.h"
#include "platform/data/TMemoryDataSet.h"
#include "platform/data/TQueryDataSet.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "tests/support/QtPrinters.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Source and target share this column order, and the records are appended by position, so a change
// here affects every AppendRecord of three values below.
void defineCodeNameCity(TDataSet &data)
{
    data.FieldDefs().Add("Code", ftString, 10);
    data.FieldDefs().Add("Name", ftString, 20);
    data.FieldDefs().Add("City", ftString, 20);
}

// "Code|Name|City" of every row, sorted.
QStringList rowsOf(TDataSet &data)
{
    // Null turns into an empty text, so a row without a city ends in a bar, as in "a1|Annie|".
    QStringList rows;
    for (data.First(); !data.Eof(); data.Next()) {
        QStringList values;
        for (int i = 0; i < data.FieldCount(); ++i)
            values.append(data.Fields(i)->AsString());
        rows.append(values.join('|'));
    }
    // Sorting makes the result independent of how a target stores its rows. It is case-sensitive,
    // which is why "a1" comes after "C3" in the expected lists.
    rows.sort();
    return rows;
}

// One import scenario run against both kinds of target: a SQLite table and
// a memory dataset, which must agree.
struct ModeCase
{
    const char *mode;
    const char *fields;
    // Rows passed over by SKIP count neither as done nor as failed, so the two numbers needn't add
    // up to the size of the source.
    int done;
    int failed;
    QStringList rows;
};

class ImportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        connection.SetDatabase(dir.filePath("i.db"));
        connection.Open();
        defineCodeNameCity(source);
        source.Open();
        // "a1" differs from the target's "A1" only in case and so tests a found key; "C3" is in
        // neither target and tests a new one.
        source.AppendRecord({"a1", "Annie", Variant::null()});
        source.AppendRecord({"C3", "Carl", "Rome"});
    }

    // The shapes a target table can have: rows found by rowid, by a primary
    // key that is the import key, or by one the import does not write.
    static inline const QString shapes[] = {
        "CREATE TABLE Target (Code TEXT, Name TEXT, City TEXT)",
        "CREATE TABLE Target (Code TEXT PRIMARY KEY, Name TEXT, City TEXT) WITHOUT ROWID",
        "CREATE TABLE Target (Id INTEGER PRIMARY KEY, Code TEXT, Name TEXT, City TEXT)",
    };

    // Rebuilds both targets with the same two rows. The insert names its columns, so it also fits
    // the shape with the extra Id. The old memory dataset is destroyed, so no pointer to it may be
    // kept across a call.
    void resetTargets(const QString &shape = shapes[0])
    {
        connection.ExecuteQuery("DROP TABLE IF EXISTS Target", {});
        connection.ExecuteQuery(shape, {});
        connection.ExecuteQuery("INSERT INTO Target (Code, Name, City) VALUES "
                                "('A1', 'Anna', 'Oslo'), ('B2', 'Bert', 'Bergen')", {});
        memory = std::make_unique<TMemoryDataSet>();
        defineCodeNameCity(*memory);
        memory->Open();
        memory->AppendRecord({"A1", "Anna", "Oslo"});
        memory->AppendRecord({"B2", "Bert", "Bergen"});
    }

    QStringList sqliteRows()
    {
        // Names the three columns instead of using a star, so the Id of the third shape doesn't
        // show and all shapes compare with the same list.
        std::unique_ptr<TDataSet> all(connection.OpenSimpleQuery("SELECT Code, Name, City FROM Target"));
        return rowsOf(*all);
    }

    QTemporaryDir dir;
    TSqliteTestConnection connection;
    TMemoryDataSet source;
    std::unique_ptr<TMemoryDataSet> memory;
};

TEST_F(ImportTest, ModesOnBothTargets)
{
    // With OVERWRITE the found row takes the new key too, so A1 becomes a1. "[SKIP]" passes over
    // the source column at its position: Anna keeps her name and the new C3 gets none. DELETE
    // counts C3 as done though there was nothing to delete. With the unknown Town only Carl fails,
    // since Annie's value for it is null.
    const ModeCase cases[] = {
        {"INSERT", "Code, Name, City", 2, 0,
         {"A1|Anna|Oslo", "B2|Bert|Bergen", "C3|Carl|Rome", "a1|Annie|"}},
        {"skip", "Code,Name,City", 2, 0, // only exact "SKIP" skips
         {"A1|Anna|Oslo", "B2|Bert|Bergen", "C3|Carl|Rome", "a1|Annie|"}},
        {"SKIP", "Code,Name,City", 1, 0, {"A1|Anna|Oslo", "B2|Bert|Bergen", "C3|Carl|Rome"}},
        // the Null city is not copied: the found row keeps Oslo
        {"OVERWRITE", "Code,Name,City", 2, 0, {"B2|Bert|Bergen", "C3|Carl|Rome", "a1|Annie|Oslo"}},
        {"OVERWRITE", "Code, [SKIP], City", 2, 0, {"B2|Bert|Bergen", "C3||Rome", "a1|Anna|Oslo"}},
        {"DELETE", "Code,Name,City", 2, 0, {"B2|Bert|Bergen"}},
        // a missing column fails the rows that have a value for it
        {"INSERT", "Code,Name,Town", 1, 1, {"A1|Anna|Oslo", "B2|Bert|Bergen", "a1|Annie|"}},
    };
    for (const ModeCase &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.fields);
        for (const QString &shape : shapes) {
            SCOPED_TRACE(shape.toStdString());
            resetTargets(shape);
            source.First();
            QStringList reported;
            // Set anew in each round, because the handler holds a reference to a list that lives
            // only for that round.
            connection.OnImportRecordError = [&](const QString &error) { reported.append(error); };
            const TImportResult sql = connection.Import(&source, "Target", c.fields, "Code", c.mode);
            EXPECT_EQ(sql.Done, c.done);
            EXPECT_EQ(sql.Failed, c.failed);
            EXPECT_EQ(sql.Errors, reported);
            EXPECT_EQ(sqliteRows(), c.rows);
        }

        source.First();
        // One run per case is enough here: the SQLite imports above never touch the memory target,
        // so it is still as the last reset left it.
        const TImportResult mem = ImportDataset(&source, memory.get(), c.fields, "Code", c.mode);
        EXPECT_EQ(mem.Done, c.done);
        EXPECT_EQ(mem.Failed, c.failed);
        EXPECT_EQ(rowsOf(*memory), c.rows);
    }
}

TEST_F(ImportTest, OverwriteWithOnlyNullsLeavesTheRowUnchanged)
{
    resetTargets();
    TMemoryDataSet nulls;
    defineCodeNameCity(nulls);
    nulls.Open();
    nulls.AppendRecord({"B2", Variant::null(), Variant::null()});
    const TImportResult result = connection.Import(&nulls, "Target", "Code,Name,City", "Code", "OVERWRITE");
    EXPECT_EQ(result.Done, 1);
    EXPECT_EQ(sqliteRows(), (QStringList{"A1|Anna|Oslo", "B2|Bert|Bergen"}));
}

// With the source on its second row only Carl is imported, which gives three rows in all. INSERT
// looks up no key, so the key list may be empty.
TEST_F(ImportTest, StartsAtTheSourcesCurrentRow)
{
    resetTargets();
    source.First();
    source.Next();
    const TImportResult result = connection.Import(&source, "Target", "Code,Name,City", "", "INSERT");
    EXPECT_EQ(result.Done, 1);
    EXPECT_EQ(sqliteRows().size(), 3);
}

// Rows written by an import must be found by its later rows. D4 is inserted as Dora in Oslo, d4
// changes the name but its null keeps Oslo, and the last row keeps Dorothy, sets Rome and restores
// the capital: "D4|Dorothy|Rome". When deleting, the first row removes it and the other two still
// count as done.
TEST_F(ImportTest, KeysAreFoundAgainAfterTheyWereImported)
{
    TMemoryDataSet twice;
    defineCodeNameCity(twice);
    twice.Open();
    twice.AppendRecord({"D4", "Dora", "Oslo"});
    twice.AppendRecord({"d4", "Dorothy", Variant::null()});
    twice.AppendRecord({"D4", Variant::null(), "Rome"});
    for (const QString &shape : shapes) {
        SCOPED_TRACE(shape.toStdString());
        resetTargets(shape);
        twice.First();
        EXPECT_EQ(connection.Import(&twice, "Target", "Code,Name,City", "Code", "OVERWRITE").Done, 3);
        EXPECT_EQ(sqliteRows(), (QStringList{"A1|Anna|Oslo", "B2|Bert|Bergen", "D4|Dorothy|Rome"}));
        twice.First();
        EXPECT_EQ(connection.Import(&twice, "Target", "Code,Name,City", "Code", "DELETE").Done, 3);
        EXPECT_EQ(sqliteRows(), (QStringList{"A1|Anna|Oslo", "B2|Bert|Bergen"}));
    }
    twice.First();
    EXPECT_EQ(ImportDataset(&twice, memory.get(), "Code,Name,City", "Code", "OVERWRITE").Done, 3);
    EXPECT_EQ(rowsOf(*memory), (QStringList{"A1|Anna|Oslo", "B2|Bert|Bergen", "D4|Dorothy|Rome"}));
    twice.First();
    EXPECT_EQ(ImportDataset(&twice, memory.get(), "Code,Name,City", "Code", "DELETE").Done, 3);
    EXPECT_EQ(rowsOf(*memory), (QStringList{"A1|Anna|Oslo", "B2|Bert|Bergen"}));
}

// Covers a key that isn't among the imported fields, a blank key for modes that need one, more
// names than the source has columns, and an unknown table. These throw instead of being counted as
// failed rows, and the target keeps its two rows.
TEST_F(ImportTest, BadSettingsEndTheImportBeforeAnyRow)
{
    resetTargets();
    EXPECT_THROW(connection.Import(&source, "Target", "Code,Name,City", "Id", "SKIP"), Exception);
    EXPECT_THROW(connection.Import(&source, "Target", "Code,Name,City", " ", "DELETE"), Exception);
    EXPECT_THROW(ImportDataset(&source, memory.get(), "Code,Name,City", "", "OVERWRITE"), Exception);
    EXPECT_THROW(connection.Import(&source, "Target", "Code,Name,City,Extra", "", "INSERT"), Exception);
    EXPECT_THROW(connection.Import(&source, "Missing", "Code,Name,City", "", "INSERT"), Exception);
    EXPECT_EQ(sqliteRows().size(), 2);
}

// The import must neither commit nor end a transaction it didn't start; otherwise the rollback
// couldn't take back the two imported rows.
TEST_F(ImportTest, AnOpenTransactionOfTheConnectionIsLeftToItsOwner)
{
    resetTargets();
    connection.StartTransaction();
    source.First();
    EXPECT_EQ(connection.Import(&source, "Target", "Code,Name,City", "", "INSERT").Done, 2);
    connection.Rollback();
    EXPECT_EQ(sqliteRows().size(), 2);
}

TEST_F(ImportTest, TenThousandRowsWithFailuresCountedApart)
{
    connection.ExecuteQuery("CREATE TABLE Sales (Id INTEGER PRIMARY KEY, Item TEXT NOT NULL, "
                            "Amount REAL CHECK (Amount >= 0))",
                            {});
    TMemoryDataSet rows;
    rows.FieldDefs().Add("Id", ftInteger);
    rows.FieldDefs().Add("Item", ftString, 20);
    rows.FieldDefs().Add("Amount", ftFloat);
    rows.Open();
    int expectedFailed = 0;
    for (int i = 1; i <= 10000; ++i) {
        const bool negative = i % 97 == 0;    // breaks the check
        const bool duplicate = i % 250 == 0;  // repeats the id of the row before
        // A repeated id only collides if the row before was stored. Row 6500 reuses id 6499, but
        // row 6499 is a multiple of 97 and broke the check, so the id is free and row 6500 goes
        // in.
        const bool previousImported = (i - 1) % 97 != 0;
        // Adds at most one per row. The 103 negative amounts and 39 of the 40 repeated ids make
        // 142 failures.
        expectedFailed += negative || (duplicate && previousImported);
        rows.AppendRecord({duplicate ? i - 1 : i, QStringLiteral("Item %1").arg(i),
                           negative ? -1.0 : i * 0.5});
    }
    rows.First();
    int reported = 0;
    connection.OnImportRecordError = [&](const QString &) { ++reported; };
    const TImportResult result = connection.Import(&rows, "Sales", "Id, Item, Amount", "", "INSERT");
    EXPECT_EQ(result.Failed, expectedFailed);
    EXPECT_EQ(result.Done, 10000 - expectedFailed);
    EXPECT_EQ(result.Count(), 10000);
    EXPECT_EQ(reported, expectedFailed);
    ASSERT_EQ(result.Errors.size(), expectedFailed);
    // Row 97 fails before the first repeated id at row 250, so the first error must come from the
    // check.
    EXPECT_TRUE(result.Errors.first().contains("CHECK constraint failed")) << result.Errors.first().toStdString();
    std::unique_ptr<TDataSet> count(connection.OpenSimpleQuery("SELECT COUNT(*) AS N FROM Sales"));
    EXPECT_EQ(count->FieldByName("N")->AsInteger(), 10000 - expectedFailed);

    // The file holds what was reported, as the sqlite3 shell reads it.
    const QString shell = QStandardPaths::findExecutable("sqlite3");
    // Skipping comes last, so the checks above have already run on machines without the shell.
    if (shell.isEmpty())
        GTEST_SKIP() << "sqlite3 shell not installed";
    QProcess process;
    process.start(shell, {connection.Database(), "SELECT COUNT(*), SUM(Amount < 0) FROM Sales"});
    ASSERT_TRUE(process.waitForFinished(30000));
    // The shell is a separate process, so it sees only what has been committed to the file. It
    // joins columns with a bar, and the second one counts negative amounts, giving "9858|0".
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()).trimmed(),
              QStringLiteral("%1|0").arg(10000 - expectedFailed));
}

} // namespace
