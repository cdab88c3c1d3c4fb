// Reading three values from each of 100,000 order elements in a 50 MB XML
// file: a script with an XML object action that loads the file and an XML
// iterator whose child reads the three values of every order, against
// xmlstarlet selecting the same values from the same file, timed as a whole
// process.

#include "actions/TXMLValues.h"
#include "actions/TXmlIteratorAction.h"
#include "actions/TXmlObjectAction.h"
#include "core/script/TJuxtornScript.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

// Sets the size of the file and is also the count each reader must reach before its timing is
// accepted.
constexpr int orderCount = 100000;

// <Orders><Order no="1"><Number>..</Number><Customer>..</Customer>
// <Date>..</Date><Total currency="EUR">..</Total><Lines><Line sku=".."
// qty="..">..</Line>...</Lines><Note>..</Note></Order>...</Orders>, indented:
// about 505 bytes an order, 50.5 MB in all; Number, Customer and Total are
// read.
struct XmlFile
{
    QTemporaryDir dir;
    // Initialized after dir, which it depends on; keep the two in this order.
    QString path = dir.filePath("orders.xml");

    XmlFile()
    {
        // The generator's raw values are fixed by the C++ standard and reduced with % instead of a
        // distribution, so the file is the same on every platform.
        std::mt19937 random(20261218);
        QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Orders>\n";
        for (int i = 1; i <= orderCount; ++i) {
            // One draw feeds the whole order. For 12345 the customer is Customer 12345 & Sons, the
            // day 26, the total 123.45, and the first line has SKU-12345 and Article 37035.
            const int n = int(random() % 100000);
            text += "  <Order no=\"" + QByteArray::number(i) + "\">\n";
            text += "    <Number>SO-" + QByteArray::number(i) + "</Number>\n";
            // The entity makes every parser decode text instead of just copying it.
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
        // The size test keeps the file from quietly shrinking below the 50 MB the results are
        // quoted for. The file closes at the end of the constructor, which flushes it before
        // anything reads it.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size() || text.size() < 50'000'000)
            std::abort();
    }
};

// Written once, on first use, and kept until the program ends. Benchmarks call this before their
// loop so that generating the text is not timed.
const XmlFile &xmlFile()
{
    static XmlFile file;
    return file;
}

// Reads the iterator's three values on every pass, as a child action that
// uses them would.
class TReadThree : public TJuxScriptAction
{
public:
    using TJuxScriptAction::TJuxScriptAction;
    // Runs once for each order, because the action is added under the iterator. The totals give
    // the values a use, and the pass count lets the benchmark prove that no order was skipped.
    void Execute() override
    {
        // The names asked for are the last steps of the three paths that the benchmark adds to the
        // iterator.
        NumberChars += Orders->GetValue(QStringLiteral("Number"), false).toText().size();
        CustomerChars += Orders->GetValue(QStringLiteral("Customer"), false).toText().size();
        Totals += Orders->GetValue(QStringLiteral("Total"), false).toDouble();
        ++Passes;
    }

    // Not owned, and must be set before the script runs, since Execute uses it without a null
    // test.
    TXmlIteratorAction *Orders = nullptr;
    qint64 NumberChars = 0;
    qint64 CustomerChars = 0;
    double Totals = 0;
    int Passes = 0;
};

// The parent decides where an action runs: passing the script itself makes it a top-level step,
// passing the iterator makes it a child repeated on every pass. The script is always the
// constructor argument, whatever the parent.
template<class T>
T *add(TJuxtornScript &script, TJuxScriptObject &parent, const QString &name)
{
    auto *action = new T(&script);
    action->setObjectName(name);
    parent.Add(action);
    return action;
}

void BM_XmlActions_ReadThreeValues(benchmark::State &state)
{
    const QString path = xmlFile().path;
    for (auto _ : state) {
        // A new script for every iteration means the file is loaded again each time. Building the
        // actions is part of the measured time, small beside 50 MB of XML.
        TJuxtornScript script;
        // The status and the counters are read directly after Run, so the run must be complete
        // when it returns.
        script.SetWaitForExecute(true);
        auto *object = add<TXmlObjectAction>(script, script, QStringLiteral("Doc"));
        object->FileName = path;
        // Added after the object action, so the document is loaded before the iterator needs it.
        auto *orders = add<TXmlIteratorAction>(script, script, QStringLiteral("Orders"));
        orders->SetXmlObject(object);
        // The path names the parent element and the iterator passes over its Order children, while
        // the value paths below are written out in full from the root.
        orders->Path = QStringLiteral("/Orders");
        for (const char *value : {"/Orders/Order/Number", "/Orders/Order/Customer", "/Orders/Order/Total"})
            orders->Values()->Add()->Path = QLatin1String(value);
        auto *reader = add<TReadThree>(script, *orders, QStringLiteral("Read"));
        reader->Orders = orders;
        script.PrepareForRun();
        script.Run();
        // Success alone is not enough: a wrong path could give a script that ends well after zero
        // passes.
        if (script.Status() != esSuccess || reader->Passes != orderCount)
            state.SkipWithError("the script did not read every order");
        benchmark::DoNotOptimize(reader->Totals + double(reader->NumberChars + reader->CustomerChars));
    }
}

// The share of the above that loads and parses the file.
void BM_XmlObject_LoadOnly(benchmark::State &state)
{
    // Same file and same setup without the iterator, so subtracting this time from the benchmark
    // above leaves the cost of iterating and reading.
    const QString path = xmlFile().path;
    for (auto _ : state) {
        TJuxtornScript script;
        script.SetWaitForExecute(true);
        auto *object = add<TXmlObjectAction>(script, script, QStringLiteral("Doc"));
        object->FileName = path;
        script.PrepareForRun();
        script.Run();
        if (script.Status() != esSuccess)
            state.SkipWithError("the file did not load");
    }
}

void BM_Xmlstarlet_ReadThreeValues(benchmark::State &state)
{
    const QString xmlstarlet = QStandardPaths::findExecutable(QStringLiteral("xmlstarlet"));
    // The peer is optional; without it only this benchmark is reported as failed and the others
    // still run.
    if (xmlstarlet.isEmpty()) {
        state.SkipWithError("xmlstarlet is not installed");
        return;
    }
    const QString path = xmlFile().path;
    // Prints one line per order with the three values separated by tabs, so a line break marks the
    // end of an order.
    const QStringList arguments{"sel", "-T", "-t", "-m", "/Orders/Order", "-v", "Number", "-o", "\t",
                                "-v", "Customer", "-o", "\t", "-v", "Total", "-n", path};
    for (auto _ : state) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(xmlstarlet, arguments);
        process.waitForFinished(-1);
        // Collected before the clock is read, so taking over the output counts as part of the
        // peer's work.
        const QByteArray output = process.readAllStandardOutput();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        // No value contains a line break, so the count equals the number of orders. A crash or a
        // failed start shows up here too, as too few lines.
        if (output.count('\n') != orderCount)
            state.SkipWithError("xmlstarlet did not read every order");
    }
}

} // namespace

BENCHMARK(BM_XmlActions_ReadThreeValues)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_XmlObject_LoadOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
// Uses the time set by hand, from process start to output read; the two above use wall-clock time,
// so all three are comparable.
BENCHMARK(BM_Xmlstarlet_ReadThreeValues)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

BENCHMARK_MAIN();
