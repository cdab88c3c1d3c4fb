// Opening an XML-file connection on a 50 MB file: the file read, its
// 100,000 order records turned into rows of four columns (an attribute, two
// text elements and a number) in the in-memory SQL engine, and the rows
// counted by a query; against xmlstarlet extracting the same four fields of
// every order from the same file, timed as a whole process.

#include "connections/TConnectionXML.h"
#include "platform/data/TDataSet.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <random>

namespace {

// The query result and the peer's line count are both checked against this.
constexpr int orderCount = 100000;

// <Orders><Order no="1"><Number>..</Number><Customer>..</Customer>
// <Date>..</Date><Total currency="EUR">..</Total><Lines><Line sku=".."
// qty="..">..</Line>...</Lines><Note>..</Note></Order>...</Orders>,
// indented: about 505 bytes an order, 50.5 MB in all.
struct XmlFile
{
    QTemporaryDir dir;
    // Needs dir to exist already, so the member order matters.
    QString path = dir.filePath("orders.xml");

    XmlFile()
    {
        // Fixed seed and plain % arithmetic, so each run on any platform loads an identical file.
        std::mt19937 random(20261218);
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Orders>\n";
        for (int i = 1; i <= orderCount; ++i) {
            // All varying fields come from this one number: 500 gives Customer 500 & Sons, day 25
            // and total 5.00. The order number comes from the loop counter instead, so it is
            // unique.
            const int n = int(random() % 100000);
            text += "  <Order no=\"" + QByteArray::number(i) + "\">\n";
            text += "    <Number>SO-" + QByteArray::number(i) + "</Number>\n";
            text += "    <Customer>Customer " + QByteArray::number(n) + " &amp; Sons</Customer>\n";
            text += "    <Date>2026-12-" + QByteArray::number(1 + n % 28) + "</Date>\n";
            text += "    <Total currency=\"EUR\">" + QByteArray::number(n / 100.0, 'f', 2) + "</Total>\n    <Lines>\n";
            for (int line = 0; line < 3; ++line)
                text += "      <Line sku=\"SKU-" + QByteArray::number(n + line) + "\" qty=\""
                        + QByteArray::number(1 + line) + "\">Article " + QByteArray::number(n * 3 + line)
                        + "</Line>\n";
            text += "    </Lines>\n    <Note>Deliver to the back door, ring twice; call ahead if the "
                    "parcel is late. Keep the invoice inside the parcel.</Note>\n  </Order>\n";
        }
        text += "</Orders>\n";
        QFile file(path);
        // Aborts on a short write as well as on a failed open, because a truncated file would not
        // be well-formed XML.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || text.size() < 50'000'000)
            std::abort();
    }
};

// The static keeps the temporary directory alive for as long as any benchmark may open the file.
const XmlFile &xmlFile()
{
    static XmlFile file;
    return file;
}

// The connection and its table definition are set up once, outside the timing. Each iteration then
// measures opening the connection, filling the table and running one query.
void BM_XmlKind_OpenAndCount(benchmark::State &state)
{
    const XmlFile &file = xmlFile();
    TConnectionXML connection;
    // The database is the directory; the table below gives only the file name within it.
    connection.SetDatabase(file.dir.path());
    TXmlTable *table = connection.Tables()->Add();
    table->FileName = QStringLiteral("orders.xml");
    table->TableName = QStringLiteral("orders");
    table->Root = QStringLiteral("/Orders");
    // One row comes from each element at this path, so the row count must equal orderCount.
    table->RecordNode = QStringLiteral("/Orders/Order");
    // Needed for the no column, which is an attribute of Order; the other three columns are child
    // elements.
    table->AttributesAsFields = true;
    table->Fields()->Add(QStringLiteral("no"), xdtInteger);
    // The longest values fit the lengths given: SO-100000 has 9 characters, and Customer 99999 &
    // Sons has 21.
    table->Fields()->Add(QStringLiteral("Number"), xdtString, 20);
    table->Fields()->Add(QStringLiteral("Customer"), xdtString, 40);
    table->Fields()->Add(QStringLiteral("Total"), xdtFloat);
    for (auto _ : state) {
        // Closing first forces Open to do the full load again; without it, later iterations would
        // find the connection already open.
        connection.Close();
        connection.Open();
        // The caller owns the returned data set. It is destroyed at the end of each iteration,
        // before the next Close.
        std::unique_ptr<TDataSet> count(
            connection.OpenQuery(nullptr, QStringLiteral("SELECT count(*), sum(Total) FROM orders"), {}, true));
        count->Open();
        // Column 0 is count(*) and column 1 the sum. The sum also makes the query read the numeric
        // column, not just count rows.
        if (count->GetFieldValue(0).toInt() != orderCount)
            state.SkipWithError("the table did not hold every order");
        benchmark::DoNotOptimize(count->GetFieldValue(1).toDouble());
    }
    // After the loop, so the last close is not timed; the closes inside the loop are.
    connection.Close();
}

void BM_Xmlstarlet_SameFields(benchmark::State &state)
{
    const QString xmlstarlet = QStandardPaths::findExecutable(QStringLiteral("xmlstarlet"));
    if (xmlstarlet.isEmpty()) {
        state.SkipWithError("xmlstarlet is not installed");
        return;
    }
    const QString path = xmlFile().path;
    // The @ selects the attribute, matching the no column above. Each order becomes one line of
    // four tab-separated fields.
    const QStringList arguments{"sel", "-T", "-t", "-m", "/Orders/Order", "-v", "@no", "-o", "\t", "-v", "Number",
                                "-o", "\t", "-v", "Customer", "-o", "\t", "-v", "Total", "-n", path};
    for (auto _ : state) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(xmlstarlet, arguments);
        process.waitForFinished(-1);
        // Reading the output belongs to the measured time, as fetching the result does on our
        // side.
        const QByteArray output = process.readAllStandardOutput();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // Also catches a process that failed to start, since its output is empty.
        if (output.count('\n') != orderCount)
            state.SkipWithError("xmlstarlet did not read every order");
    }
}

} // namespace

BENCHMARK(BM_XmlKind_OpenAndCount)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
// Without manual time the library would ignore the value passed to SetIterationTime.
BENCHMARK(BM_Xmlstarlet_SameFields)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

BENCHMARK_MAIN();
