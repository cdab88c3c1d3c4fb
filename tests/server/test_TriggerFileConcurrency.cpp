#include "TriggerTestSupport.h"

#include "core/support/Exception.h"
#include "platform/streaming/TextFormParser.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTriggerGroup.h"

#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

namespace {

const QStringList Names{"Orders", "Stock", "Export"};

// The console's side: saves the same triggers in another order each time,
// with another interval, so every save changes the file.
void saveVersion(const QString &fileName, int version)
{
    TJuxtornServerFile console;
    console.SetFileName(fileName);
    for (int i = 0; i < Names.size(); ++i) {
        auto trigger = MakeTrigger<TTimeTrigger>(Names[(i + version) % Names.size()]);
        trigger->Interval = version;
        trigger->Password = QStringLiteral("secret %1").arg(version);
        console.DefaultGroup()->Add(trigger);
    }
    console.SaveToFile();
}

} // namespace

// The console saves while the server reloads and connection threads look
// triggers up: the file is never seen half written, a lookup never misses a
// trigger that both versions hold, and the last version wins.
TEST(TriggerFileConcurrency, SaveAndReloadWithConcurrentReaders)
{
    RegisterTestTriggers();
    QTemporaryDir dir;
    const QString fileName = dir.path() + "/Triggers.juxserver";
    saveVersion(fileName, 0);

    TJuxtornServerFile server;
    server.SetFileName(fileName);
    server.LoadFromFile();

    constexpr int Saves = 150;
    std::atomic<bool> done{false};
    std::atomic<int> missed{0}, torn{0}, wrongCount{0}, reloads{0};

    std::thread console([&] {
        for (int version = 1; version <= Saves; ++version)
            saveVersion(fileName, version);
        done = true;
    });
    std::thread fileReader([&] {
        while (!done) {
            try {
                const StreamObject tree = TextFormParser::parse(QString::fromLatin1(ReadBytes(fileName)));
                if (tree.children.size() != 1 || tree.children[0].children.size() != size_t(Names.size()))
                    ++torn;
            } catch (const Exception &) {
                ++torn;
            }
        }
    });
    std::thread lookups([&] {
        while (!done) {
            for (const QString &name : Names) {
                const std::shared_ptr<TJuxtornTrigger> trigger = server.TriggerByName(name);
                if (!trigger || trigger->Name() != name || !trigger->Password.startsWith("secret "))
                    ++missed;
            }
            if (server.Triggers().size() != size_t(Names.size()))
                ++wrongCount;
        }
    });

    // The server's timer: check and reload until the console is done.
    while (!done) {
        if (server.IsChanged()) {
            server.Reload();
            ++reloads;
        }
    }
    console.join();
    fileReader.join();
    lookups.join();
    if (server.IsChanged())
        server.Reload();

    EXPECT_EQ(torn, 0);
    EXPECT_EQ(missed, 0);
    EXPECT_EQ(wrongCount, 0);
    EXPECT_GT(reloads, 0);
    EXPECT_FALSE(server.IsChanged());
    for (const auto &trigger : server.Triggers()) {
        EXPECT_EQ(dynamic_cast<TTimeTrigger *>(trigger.get())->Interval, Saves);
        EXPECT_EQ(trigger->Password, QStringLiteral("secret %1").arg(Saves));
    }
}
