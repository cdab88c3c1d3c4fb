// Reading three members from each element of a 100,000-element array of
// objects in a JSON file: a script with a JSON object action that loads the
// file and a JSON iterator whose child reads the three values of every
// element, against jq extracting the same fields from the same file, timed
// as a whole process.

#include "actions/TJSONValues.h"
#include "actions/TJsonIteratorAction.h"
#include "actions/TJsonObjectAction.h"
#include "core/script/TJuxtornScript.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int elementCount = 100000;

// {"items":[{"id":1,"name":"Item 4711","price":12.34,"qty":3,"tags":["a","b"],
// "note":null}, ...]}: six members, three of them read; about 100 bytes an
// element.
struct JsonFile
{
    QTemporaryDir dir;
    QString path = dir.filePath("items.json");

    JsonFile()
    {
        std::mt19937 random(20261217);
        QByteArray text = "{\"items\":[";
        for (int i = 1; i <= elementCount; ++i) {
            const int n = int(random() % 100000);
            text += i == 1 ? "{" : ",{";
            text += "\"id\":" + QByteArray::number(i);
            text += ",\"name\":\"Item " + QByteArray::number(n) + "\"";
            text += ",\"price\":" + QByteArray::number(n / 100.0, 'f', 2);
            text += ",\"qty\":" + QByteArray::number(n % 17);
            text += ",\"tags\":[\"a\",\"b\"],\"note\":null}";
        }
        text += "]}";
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            std::abort();
    }
};

const JsonFile &jsonFile()
{
    static JsonFile file;
    return file;
}

// Reads the iterator's three values on every pass, as a child action that
// uses them would.
class TReadThree : public TJuxScriptAction
{
public:
    using TJuxScriptAction::TJuxScriptAction;
    void Execute() override
    {
        Ids += Items->GetValue(QStringLiteral("id"), false).toDouble();
        NameChars += Items->GetValue(QStringLiteral("name"), false).toText().size();
        Prices += Items->GetValue(QStringLiteral("price"), false).toDouble();
        ++Passes;
    }

    TJsonIteratorAction *Items = nullptr;
    double Ids = 0;
    qint64 NameChars = 0;
    double Prices = 0;
    int Passes = 0;
};

template<class T>
T *add(TJuxtornScript &script, TJuxScriptObject &parent, const QString &name)
{
    auto *action = new T(&script);
    action->setObjectName(name);
    parent.Add(action);
    return action;
}

void BM_JsonActions_ReadThreeMembers(benchmark::State &state)
{
    const QString path = jsonFile().path;
    for (auto _ : state) {
        TJuxtornScript script;
        script.SetWaitForExecute(true);
        auto *object = add<TJsonObjectAction>(script, script, QStringLiteral("Doc"));
        object->FileName = path;
        auto *items = add<TJsonIteratorAction>(script, script, QStringLiteral("Items"));
        items->SetJsonObject(object);
        items->Path = QStringLiteral("/items");
        for (const char *member : {"/items/id", "/items/name", "/items/price"})
            items->Values()->Add()->Path = QLatin1String(member);
        auto *reader = add<TReadThree>(script, *items, QStringLiteral("Read"));
        reader->Items = items;
        script.PrepareForRun();
        script.Run();
        if (script.Status() != esSuccess || reader->Passes != elementCount)
            state.SkipWithError("the script did not read every element");
        benchmark::DoNotOptimize(reader->Ids + reader->Prices + double(reader->NameChars));
    }
}

// The share of the above that loads and parses the file.
void BM_JsonObject_LoadOnly(benchmark::State &state)
{
    const QString path = jsonFile().path;
    for (auto _ : state) {
        TJuxtornScript script;
        script.SetWaitForExecute(true);
        auto *object = add<TJsonObjectAction>(script, script, QStringLiteral("Doc"));
        object->FileName = path;
        script.PrepareForRun();
        script.Run();
        if (script.Status() != esSuccess)
            state.SkipWithError("the file did not load");
    }
}

void BM_Jq_ReadThreeMembers(benchmark::State &state)
{
    const QString jq = QStandardPaths::findExecutable(QStringLiteral("jq"));
    if (jq.isEmpty()) {
        state.SkipWithError("jq is not installed");
        return;
    }
    const QString path = jsonFile().path;
    for (auto _ : state) {
        QProcess process;
        QElapsedTimer timer;
        timer.start();
        process.start(jq, {QStringLiteral("-r"), QStringLiteral(".items[] | [.id, .name, .price] | @tsv"), path});
        process.waitForFinished(-1);
        const QByteArray output = process.readAllStandardOutput();
        state.SetIterationTime(double(timer.nsecsElapsed()) / 1e9);
        if (output.count('\n') != elementCount)
            state.SkipWithError("jq did not read every element");
    }
}

} // namespace

BENCHMARK(BM_JsonActions_ReadThreeMembers)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_JsonObject_LoadOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);
BENCHMARK(BM_Jq_ReadThreeMembers)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

BENCHMARK_MAIN();
