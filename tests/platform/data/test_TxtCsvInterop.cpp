/*
 * Passes one table of awkward cells between TqzTxtDataset and a python3 child process, once for
 * each of three delimiters. The fixture finds the interpreter, names a file in a temporary folder
 * and configures the dataset; the two tests then take opposite roles as writer and reader of that
 * file. The expected rows cross to and from Python as JSON, so the CSV file is the one place where
 * quoting can go wrong. Without python3 the tests are skipped.
 */
#include "platform/data/TqzTxtDataset.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// CSV files exchanged with Python's csv module, in both directions.
namespace {

// The newline='' argument stops Python from translating line ends, so a "\r\n" or "\n" inside a
// cell reaches the file as it stands.
const char *const pythonWriter = R"(
import csv, json, sys
rows = json.loads(sys.argv[3])
with open(sys.argv[1], 'w', newline='', encoding='utf-8') as f:
    csv.writer(f, delimiter=sys.argv[2]).writerows(rows)
)";

const char *const pythonReader = R"(
import csv, json, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    print(json.dumps(list(csv.reader(f, delimiter=sys.argv[2]))))
)";

using Rows = QList<QStringList>;

// The cells cover separate quoting cases: a comma or semicolon that is the delimiter in one run
// and plain text in another, quotes inside and at the start, both kinds of line break, outer
// spaces, and empty cells in the middle and at the end.
const Rows sample = {
    {"Id", "Text", "Note"},
    {"1", "plain", "Köln"},
    {"2", "comma, inside", "semi;colon"},
    {"3", "say \"hi\"", "\"quoted start"},
    {"4", "two\r\nlines", "lf\nonly"},
    {"5", "  spaced  ", ""},
    {"6", "", "last"},
};

QJsonArray toJson(const Rows &rows)
{
    QJsonArray array;
    for (const QStringList &row : rows)
        array.append(QJsonArray::fromStringList(row));
    return array;
}

class CsvInterop : public ::testing::TestWithParam<char>
{
protected:
    void SetUp() override
    {
        python = QStandardPaths::findExecutable("python3");
        if (python.isEmpty())
            GTEST_SKIP() << "python3 is not installed";
        path = dir.filePath("table.csv");
    }

    QString runPython(const char *script, const QStringList &arguments)
    {
        QProcess process;
        // With -c, sys.argv[0] is "-c" itself, so the first entry of arguments arrives as
        // sys.argv[1].
        process.start(python, QStringList{"-c", QString::fromUtf8(script)} + arguments);
        EXPECT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    void setUpTable(TqzTxtDataset &table)
    {
        table.SetFileName(path);
        table.SetDelimiter(QChar::fromLatin1(GetParam()));
        table.SetCsvFormat(true);
        table.SetOptions(tfoHeader);
    }

    QString python;
    QTemporaryDir dir;
    QString path;
};

TEST_P(CsvInterop, ReadsWhatPythonWrites)
{
    runPython(pythonWriter, {path, QString(QChar::fromLatin1(GetParam())),
                             QString::fromUtf8(QJsonDocument(toJson(sample)).toJson())});
    TqzTxtDataset table;
    setUpTable(table);
    table.Open();
    ASSERT_EQ(table.FieldCount(), 3);
    EXPECT_EQ(table.Fields(2)->FieldName(), "Note");
    // The header line becomes field names and not a record, so it is put in by hand to compare
    // with the whole sample.
    Rows read = {sample.first()};
    while (!table.Eof()) {
        QStringList row;
        for (int i = 0; i < table.FieldCount(); ++i)
            row.append(table.Fields(i)->AsString());
        read.append(row);
        table.Next();
    }
    EXPECT_EQ(read, sample);
}

TEST_P(CsvInterop, WritesWhatPythonReads)
{
    TqzTxtDataset table;
    setUpTable(table);
    table.SetIsMemory(true);
    // The joined header line, "Id;Text;Note" for a semicolon, gives the table its three fields
    // before any record is appended.
    table.LoadFormStrings({sample.first().join(QChar::fromLatin1(GetParam()))});
    table.Open();
    for (qsizetype r = 1; r < sample.size(); ++r) {
        table.Append();
        for (int i = 0; i < table.FieldCount(); ++i)
            table.Fields(i)->SetValue(sample[r][i]);
        table.Post();
    }
    table.SaveTable();
    const QString output = runPython(pythonReader, {path, QString(QChar::fromLatin1(GetParam()))});
    EXPECT_EQ(QJsonDocument::fromJson(output.toUtf8()).array(), toJson(sample)) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Delimiters, CsvInterop, ::testing::Values(',', ';', '\t'));

} // namespace
