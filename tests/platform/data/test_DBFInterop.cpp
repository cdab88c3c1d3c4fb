/*
 * Carries tables between TDBFTable and other programs to check that both sides agree on the
 * format. OurTable writes a table that dbfread, run under Python, and dbfdump read, and their
 * printed output is compared. The last test goes the other way: Python's dbf module writes a
 * table, TDBFTable reads it and adds a row, and Python reads that row back. RunProgram runs each
 * child process. A missing python3 or dbfdump skips a test, while a missing Python module makes
 * the script exit with an error and fails it.
 */
#include "tests/platform/data/DbfTestFiles.h"

#include "core/values/DateTimeCodec.h"
#include "platform/data/TDBFTable.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// Our tables read by programs no one here wrote (python3-dbfread, shapelib's
// dbfdump), and tables that python3-dbf writes read by us.
namespace {

// Debian's python3, where the python3-dbfread and python3-dbf packages are.
QString Python()
{
    // A python3 found through PATH may be another installation without those packages, so the
    // fixed path is tried first.
    if (QFile::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3");
    return QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// Runs a program to its end and returns its standard output. An exit code other than 0 records a
// failure with the program's error text but does not stop the caller, which still gets whatever
// was printed.
QByteArray RunProgram(const QString &program, const QStringList &arguments, int *exitCode = nullptr)
{
    QProcess process;
    // Kept apart, warnings on standard error cannot mix into output that the callers parse as JSON
    // or compare byte for byte.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    // Waits up to 60 seconds, twice QProcess's default.
    process.waitForFinished(60000);
    if (exitCode)
        *exitCode = process.exitCode();
    const QByteArray error = process.readAllStandardError();
    if (process.exitCode() != 0)
        ADD_FAILURE() << program.toStdString() << ": " << error.toStdString();
    return process.readAllStandardOutput();
}

class DBFInteropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test's body from running, so the tests need not look for
        // Python again.
        if (Python().isEmpty())
            GTEST_SKIP() << "python3 is not installed";
    }

    QString path(const QString &name) const { return dir.filePath(name); }

    // A table of every type: two rows with values, one of Nulls, one
    // deleted.
    QString OurTable()
    {
        const QString file = path(QStringLiteral("ours.dbf"));
        TDBFTable table;
        table.SetTableName(file);
        // The order of the columns is also the order of the values in each row below, as Fields(i)
        // takes row[i].
        const QList<TFieldDef> defs{{"NAME", ftString, 12}, {"QTY", ftInteger},      {"PRICE", ftFloat},
                                    {"DAY", ftDate},        {"OK", ftBoolean},       {"NOTES", ftMemo},
                                    {"AT", ftTime},         {"STAMP", ftDateTime},   {"WIDE", ftWideString, 4}};
        for (const TFieldDef &def : defs)
            table.FieldDefs().Add(def.Name, def.DataType, def.Size);
        table.CreateTable();
        table.Open();
        // A date-time is a day number plus a fraction of a day, so day + at is 15:30:05 on 18
        // November 2020.
        const double day = DateTimeCodec::encodeDate(2020, 11, 18);
        const double at = DateTimeCodec::encodeTime(15, 30, 5, 0);
        // The long memos test the block limit: 600 characters and the 8-byte block header make 608
        // bytes, which take two blocks of 512, while 504 and 8 fill one block exactly.
        const QList<QList<Variant>> rows{
            {"Åsa", 42, 2.5, Variant::fromDateTime(day), true, "memo one\r\nline two", Variant::fromDateTime(at),
             Variant::fromDateTime(day + at), "Ωmeg"},
            {"Gone", 7, -1.25, Variant::null(), false, QString(600, u'x'), Variant::null(), Variant::null(),
             Variant::null()},
            QList<Variant>(9, Variant::null()),
            {"Bo", -3, 1000000.125, Variant::fromDateTime(DateTimeCodec::encodeDate(1999, 1, 2)), false,
             QString(504, u'y'), Variant::null(), Variant::null(), "ab"},
        };
        for (const QList<Variant> &row : rows) {
            table.Append();
            for (int i = 0; i < row.size(); ++i)
                table.Fields(i)->SetValue(row[i]);
            table.Post();
        }
        // Row numbers count from 1, so this is "Gone". Deleting only sets the record's flag, which
        // is why other programs can still list the row.
        table.SetRecNo(2);
        table.Delete();
        table.Close();
        return file;
    }

    // Each test gets a new directory, which is removed with its files when the fixture is
    // destroyed.
    QTemporaryDir dir;
};

TEST_F(DBFInteropTest, DbfreadReadsOurValuesMemosAndDeletedRows)
{
    // dbfread takes a memo block's stated length as the text's own (not
    // counting the 8 bytes of the block header), so it reads the padding
    // after each memo too: zero bytes, stripped here.
    const QString script = QStringLiteral(R"(
import json, sys
from dbfread import DBF
t = DBF(sys.argv[1], encoding='cp1252', load=True)
def form(v):
    if isinstance(v, str):
        return v.rstrip('\x00')
    if v is None or isinstance(v, (bool, int, float)):
        return v
    return v.isoformat()
rows = lambda records: [{k: form(v) for k, v in r.items()} for r in records]
types = {k: type(v).__name__ for k, v in t.records[0].items()}
print(json.dumps({'fields': t.field_names, 'records': rows(t.records), 'deleted': rows(t.deleted), 'types': types}))
)");
    const QByteArray out = RunProgram(Python(), {QStringLiteral("-c"), script, OurTable()});
    const QJsonObject result = QJsonDocument::fromJson(out).object();
    // Output that is not JSON gives an empty object, so a script that failed stops the test with
    // its output shown.
    ASSERT_FALSE(result.isEmpty()) << out.toStdString();
    EXPECT_EQ(result["fields"].toArray().size(), 9);
    const QJsonArray records = result["records"].toArray();
    // Four rows were written and one deleted; the three left are "Åsa", the Nulls and "Bo", in
    // that order.
    ASSERT_EQ(records.size(), 3);
    const QJsonObject first = records[0].toObject();
    EXPECT_EQ(first["NAME"].toString(), QStringLiteral("Åsa"));
    EXPECT_EQ(first["QTY"].toInt(), 42);
    EXPECT_DOUBLE_EQ(first["PRICE"].toDouble(), 2.5);
    EXPECT_EQ(first["DAY"].toString(), QStringLiteral("2020-11-18"));
    EXPECT_EQ(first["OK"].toBool(), true);
    EXPECT_EQ(first["NOTES"].toString(), QStringLiteral("memo one\r\nline two"));
    // The sub-types of "C" columns are ours: others read them as text.
    EXPECT_EQ(first["AT"].toString(), QStringLiteral("153005"));
    EXPECT_EQ(first["STAMP"].toString(), QStringLiteral("20201118153005"));
    EXPECT_EQ(result["types"].toObject()["WIDE"].toString(), QStringLiteral("str"));
    const QJsonObject nulls = records[1].toObject();
    // toString() gives an empty string for a JSON null too, so this accepts a Null text read as
    // empty or as None.
    EXPECT_TRUE(nulls["NAME"].toString().isEmpty());
    EXPECT_TRUE(nulls["QTY"].isNull());
    EXPECT_TRUE(nulls["DAY"].isNull());
    EXPECT_TRUE(nulls["OK"].isNull());
    EXPECT_TRUE(nulls["NOTES"].toString().isEmpty());
    const QJsonObject last = records[2].toObject();
    EXPECT_EQ(last["QTY"].toInt(), -3);
    EXPECT_DOUBLE_EQ(last["PRICE"].toDouble(), 1000000.125);
    EXPECT_EQ(last["NOTES"].toString(), QString(504, u'y'));
    const QJsonArray deleted = result["deleted"].toArray();
    ASSERT_EQ(deleted.size(), 1);
    EXPECT_EQ(deleted[0].toObject()["NAME"].toString(), QStringLiteral("Gone"));
    EXPECT_EQ(deleted[0].toObject()["NOTES"].toString(), QString(600, u'x'));
}

TEST_F(DBFInteropTest, DbfdumpReadsOurTable)
{
    const QString dbfdump = QStandardPaths::findExecutable(QStringLiteral("dbfdump"));
    if (dbfdump.isEmpty())
        GTEST_SKIP() << "dbfdump (shapelib) is not installed";
    const QString file = OurTable();
    // With -m each field stands on a line of its own. The output carries the table's code page
    // 1252 bytes, where Å is 0xC5 as in Latin-1, so it is decoded as Latin-1.
    const QString fields = QString::fromLatin1(RunProgram(dbfdump, {QStringLiteral("-m"), QStringLiteral("-r"), file}));
    // The space after a number ends it, so "QTY: 42 " would not match 420.
    for (const char *line : {"NAME: \xC5sa", "QTY: 42 ", "PRICE: 2.500000 ", "DAY: 20201118",
                             "OK: T", "AT: 153005", "STAMP: 20201118153005", "NAME: Bo", "QTY: -3 ",
                             "DAY: 19990102"}) {
        EXPECT_TRUE(fields.contains(QString::fromLatin1(line))) << line << "\n" << fields.toStdString();
    }
    // Without options there is one line for each record, deleted ones included. The names take
    // rows[0], so rows[2] is the second record.
    const QStringList rows = QString::fromLatin1(RunProgram(dbfdump, {file})).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(rows.size(), 5); // the names, then four records
    EXPECT_TRUE(rows[2].startsWith(QStringLiteral("Gone"))) << rows[2].toStdString();
    EXPECT_TRUE(rows[2].contains(QStringLiteral("(DELETED)")));
    EXPECT_FALSE(rows[1].contains(QStringLiteral("(DELETED)")));
}

// A dBase III table with a memo file as python3-dbf writes it; a memo we
// add reads back there.
TEST_F(DBFInteropTest, DBase3TablesOfPythonDbfReadAndTakeMemos)
{
    const QString file = path(QStringLiteral("py3.dbf"));
    const QString write = QStringLiteral(R"(
import dbf, datetime, sys
t = dbf.Table(sys.argv[1], 'name C(10); qty N(5,0); price N(8,2); day D; ok L; notes M', dbf_type='db3', codepage='cp1252')
t.open(dbf.READ_WRITE)
t.append(('Åsa', 3, 2.5, datetime.date(2020, 11, 18), True, 'memo one\r\nline two'))
t.append(('Bo', 4, None, None, None, 'x' * 700))
t.append(('Del', 5, 1, None, False, 'gone'))
dbf.delete(t[2])
t.close()
)");
    RunProgram(Python(), {QStringLiteral("-c"), write, file});
    // The version byte shows that Python wrote the dBase III form with memos, on which the rest of
    // the test depends.
    ASSERT_EQ(uchar(DbfTestFiles::Read(file).at(0)), 0x83);
    {
        // The inner block ends the table's life, and with it its hold on the file, before Python
        // opens the file again.
        TDBFTable table;
        table.SetTableName(file);
        table.Open();
        EXPECT_EQ(DbfTestFiles::Rows(table),
                  (QStringList{"Åsa|3|2.5|18.11.2020|True|memo one\r\nline two",
                               "Bo|4|~|~|~|" + QString(700, u'x')}));
        // The deleted row is not among the two shown but is counted.
        EXPECT_EQ(table.RecordCount(), 3);
        // This becomes the fourth record, which the script reads as t[3] because Python counts
        // from 0. The columns between the name and the memo are left unset.
        table.Append();
        table.Fields(0)->SetValue("Cy");
        table.Fields(5)->SetValue("ours\r\ntoo");
        table.Post();
    }
    const QString read = QStringLiteral(R"(
import dbf, sys
t = dbf.Table(sys.argv[1])
t.open(dbf.READ_ONLY)
r = t[3]
print(r.name.strip() + '|' + r.notes)
t.close()
)");
    // The memo must come back with its line break kept and without end marks or padding; the last
    // "\n" is the one print adds.
    EXPECT_EQ(RunProgram(Python(), {QStringLiteral("-c"), read, file}), QByteArray("Cy|ours\r\ntoo\n"));
}

} // namespace
