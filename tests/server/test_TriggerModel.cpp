/*
 * Exercises the trigger model without a running server: a server file with its groups and flat
 * list, the lookup by name, the lazily read script, saved state and cookies, and the counting of
 * runs. Triggers are held by shared pointers, so a trigger can outlive its group, its list entry
 * or the test's own reference, and several tests check exactly which holder is left. The run tests
 * at the end follow one order: prepare or build a thread, hand it over to the trigger, then read
 * the run count once the thread has ended.
 */
#include "TriggerTestSupport.h"
#include "tests/support/DataFolderGuard.h"

#include "core/files/MemIniFile.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "core/script/SpawnedRunThreads.h"
#include "server/TJuxtornServerFile.h"
#include "server/TJuxtornTriggerGroup.h"
#include "server/TTriggerThread.h"
#include "server/TriggerClock.h"

#include <QTemporaryDir>

#include <future>

#include <gtest/gtest.h>

namespace {

// Comparing names in one list checks membership and order together, and a failed check prints
// readable names instead of pointers.
QStringList namesOf(const std::vector<std::shared_ptr<TJuxtornTrigger>> &triggers)
{
    QStringList names;
    for (const auto &trigger : triggers)
        names += trigger->Name();
    return names;
}

// A test trigger kind that keeps the base's behaviour.
class TPlainTrigger : public TJuxtornTrigger
{
public:
    // GetInformation is not overridden here, so the Information test reads the text that the base
    // builds from this class's description.
    int GetImageIndex() const override { return 0; }
    QString GetHelp() const override { return QString(); }
    QString GetTriggerDescription() const override { return QStringLiteral("Plain trigger"); }
};

} // namespace

TEST(TriggerModel, GroupsFeedTheFlatList)
{
    TJuxtornServerFile file;
    TJuxtornTriggerGroup *first = file.DefaultGroup();
    auto *second = new TJuxtornTriggerGroup(&file);
    second->setObjectName("Second");
    file.Add(second);

    first->Add(MakeTrigger<TMobileAppTrigger>("A"));
    second->Add(MakeTrigger<TMobileAppTrigger>("B"));
    // Index 0 counts within the group, not within the file. The group then reads C, A, while the
    // flat list keeps the order of arrival: A, B, C.
    first->Insert(0, MakeTrigger<TTimeTrigger>("C"));
    EXPECT_EQ(namesOf(first->Triggers()), QStringList({"C", "A"}));
    EXPECT_EQ(namesOf(file.Triggers()), QStringList({"A", "B", "C"}));
    EXPECT_EQ(file.TriggerByName("B")->Group(), second);
    EXPECT_EQ(file.TriggerByName("B")->ServerFile(), &file);

    // This reference keeps A alive past Remove. Without it the checks on a below would read a
    // freed trigger, as the use count of 1 shows that no other holder remains.
    const std::shared_ptr<TJuxtornTrigger> a = file.TriggerByName("A");
    first->Remove(a.get());
    EXPECT_EQ(namesOf(file.Triggers()), QStringList({"B", "C"}));
    EXPECT_EQ(a->ServerFile(), nullptr);
    EXPECT_EQ(a.use_count(), 1); // no list holds it any more

    // A removed group's triggers stay in the flat list.
    file.Remove(second);
    EXPECT_EQ(second->ServerFile(), nullptr);
    EXPECT_EQ(file.Groups().size(), 1);
    EXPECT_EQ(namesOf(file.Triggers()), QStringList({"B", "C"}));
    // B outlives its group because the flat list still holds it, so its link to the group has to
    // become null instead of dangling.
    delete second;
    EXPECT_EQ(file.TriggerByName("B")->Group(), nullptr);

    // Two triggers are left, B and C, so 5 lies past the end and -1 before the start. Both give
    // null, not an exception.
    EXPECT_EQ(file.GetTrigger(5), nullptr);
    EXPECT_EQ(file.GetTrigger(-1), nullptr);
}

TEST(TriggerModel, FreedGroupLeavesNoEntry)
{
    TJuxtornServerFile file;
    auto *group = new TJuxtornTriggerGroup(&file);
    file.Add(group);
    // The group is deleted without a Remove first. The file has to drop its entry by itself, or
    // Groups() would keep a dangling pointer.
    delete group;
    EXPECT_TRUE(file.Groups().isEmpty());
}

TEST(TriggerModel, TriggerByNameIgnoresCaseAndFindsTheFirst)
{
    TJuxtornServerFile file;
    file.DefaultGroup()->Add(MakeTrigger<TMobileAppTrigger>("Orders"));
    file.DefaultGroup()->Add(MakeTrigger<TTimeTrigger>("ORDERS"));
    // The two names differ only in case, so they count as duplicates and index 0 wins, even for
    // "ORDERS", which matches the second one exactly. The whole name has to match: "Order" finds
    // nothing.
    EXPECT_EQ(file.TriggerByName("oRdErS"), file.GetTrigger(0));
    EXPECT_EQ(file.TriggerByName("ORDERS"), file.GetTrigger(0));
    EXPECT_EQ(file.TriggerByName("Order"), nullptr);
}

TEST(TriggerModel, DefaultGroup)
{
    TJuxtornServerFile file;
    auto *lookalike = new TJuxtornTriggerGroup(&file);
    // This differs from "DefaultGroup" only in case. Unlike trigger names, the default group's
    // name is matched with case, so DefaultGroup() has to create a second group.
    lookalike->setObjectName("defaultgroup");
    file.Add(lookalike);

    TJuxtornTriggerGroup *group = file.DefaultGroup();
    EXPECT_NE(group, lookalike);
    EXPECT_EQ(group->Name(), "DefaultGroup");
    EXPECT_TRUE(group->Expanded);
    EXPECT_EQ(group->parent(), &file);
    // A second call returns the group made by the first, so the file ends with two groups: the
    // lookalike and one default.
    EXPECT_EQ(file.DefaultGroup(), group);
    EXPECT_EQ(file.Groups().size(), 2);
}

TEST(TriggerModel, Information)
{
    TPlainTrigger plain;
    plain.setObjectName("Nightly");
    // The lines are joined by CR LF with none at the end, and the description line appears only
    // once Description has text.
    EXPECT_EQ(plain.GetInformation(), "Trigger: Plain trigger\r\nName: Nightly");
    plain.Description = "Exports the orders";
    EXPECT_EQ(plain.GetInformation(), "Trigger: Plain trigger\r\nName: Nightly\r\nDescription: Exports the orders");

    TMobileAppTrigger app;
    EXPECT_EQ(app.GetInformation(), "Mobile app trigger\r\n\r\nThis trigger can be executed by a mobile apps");
    TTimeTrigger time;
    time.TimeType = TTimeTrigger::ttEveryDay;
    time.Interval = 45;
    EXPECT_EQ(time.GetInformation(), "Time trigger\r\n\r\nThis trigger executes every 45 minute(s)");
}

TEST(TriggerModel, KindsAndRegistry)
{
    // FindRegisteredTrigger depends on this call. The check at the end expects exactly two
    // entries, so calling it again from another test in the same process must not add duplicates.
    RegisterTestTriggers();
    struct Case
    {
        std::unique_ptr<TJuxtornTrigger> trigger;
        QString description;
        QString help;
        int image;
    };
    Case cases[] = {
        {std::make_unique<TMobileAppTrigger>(), "Mobile app trigger",
         "This trigger can be executed by a mobile apps.", 6},
        {std::make_unique<TTimeTrigger>(), "Time trigger", "This trigger executes on time intervals.", 1},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.trigger->GetTriggerDescription(), c.description);
        EXPECT_EQ(c.trigger->GetHelp(), c.help);
        EXPECT_EQ(c.trigger->GetImageIndex(), c.image);
        const TRegisteredJuxScriptTrigger *entry = FindRegisteredTrigger(c.trigger.get());
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->TriggerClass, c.trigger->metaObject());
        EXPECT_EQ(entry->Description, c.description);
    }
    // TPlainTrigger has no Q_OBJECT, so metaObject() gives that of a base class, for which no
    // entry is found.
    TPlainTrigger unregistered;
    EXPECT_EQ(FindRegisteredTrigger(&unregistered), nullptr);

    QStringList order;
    for (const TRegisteredJuxScriptTrigger &entry : TriggerRegistry::entries())
        order += entry.Description;
    EXPECT_EQ(order, QStringList({"Mobile app trigger", "Time trigger"}));
}

TEST(TriggerModel, CreationDefaults)
{
    TMobileAppTrigger trigger;
    EXPECT_EQ(trigger.Port, 25);
    EXPECT_TRUE(trigger.WaitForResult);
    EXPECT_FALSE(trigger.Enabled());
    EXPECT_TRUE(trigger.Comment().isEmpty());
    EXPECT_EQ(trigger.TLS, TJuxtornTrigger::utNoTLSSupport);
    trigger.SetActive(true);
    EXPECT_TRUE(trigger.Active());
}

TEST(TriggerModel, ProjectOfAMissingFileIsEmpty)
{
    QTemporaryDir dir;
    TMobileAppTrigger trigger;
    trigger.SetScriptFileName(dir.path() + "/missing.jux");
    TJuxtornScript *project = trigger.GetProject();
    ASSERT_NE(project, nullptr);
    EXPECT_TRUE(project->FileName.isEmpty());
    EXPECT_TRUE(project->Actions().isEmpty());
    // The empty project is kept as well: a second call returns the same object, so callers may
    // hold the pointer and need no null check for a missing file.
    EXPECT_EQ(trigger.GetProject(), project);
}

TEST(TriggerModel, ProjectReadsTheScriptFileAndReloads)
{
    QTemporaryDir dir;
    const QString scriptFile = dir.path() + "/orders.jux";
    WriteBytes(scriptFile, "object TJuxtornScript\r\n  Version = '1.2'\r\nend\r\n");
    TMobileAppTrigger trigger;
    trigger.SetScriptFileName(scriptFile);
    EXPECT_EQ(trigger.GetProject()->Version, "1.2");
    EXPECT_EQ(trigger.GetProject()->FileName, scriptFile);

    WriteBytes(scriptFile, "object TJuxtornScript\r\n  Version = '1.3'\r\nend\r\n");
    EXPECT_EQ(trigger.GetProject()->Version, "1.2"); // read once
    trigger.ReloadProject();
    EXPECT_EQ(trigger.GetProject()->Version, "1.3");

    // Another file name drops the script; the same one keeps it.
    TJuxtornScript *project = trigger.GetProject();
    trigger.SetScriptFileName(scriptFile);
    EXPECT_EQ(trigger.GetProject(), project);
    // No file of this name exists, so an empty Version proves that 1.3 from the earlier script is
    // gone. The old project pointer is not used after this call.
    trigger.SetScriptFileName(dir.path() + "/other.jux");
    EXPECT_TRUE(trigger.GetProject()->Version.isEmpty());
}

TEST(TriggerModel, TimeTriggerState)
{
    TTimeTrigger trigger;
    trigger.setObjectName("Nightly");
    // The 123 milliseconds make the exact comparison after loading meaningful: a state that kept
    // whole seconds would fail it.
    const double started = DateTimeCodec::encodeDate(2026, 3, 4) + DateTimeCodec::encodeTime(10, 0, 0, 123);
    trigger.SetLastExecuted(started);
    TMemIniFile state;
    trigger.SaveState(state);
    // The trigger's name is the section, and sections match without case: saved as "Nightly",
    // found as "nightly" and loaded by "NIGHTLY".
    EXPECT_TRUE(state.ValueExists("nightly", "LastExecuted"));

    TTimeTrigger reloaded;
    reloaded.setObjectName("NIGHTLY");
    reloaded.LoadState(state);
    EXPECT_EQ(reloaded.LastExecuted(), started);

    TTimeTrigger other;
    other.setObjectName("Other");
    other.SetLastExecuted(started);
    // The state has no section for "Other". Loading then resets the time to 0 instead of leaving
    // the value set before.
    other.LoadState(state);
    EXPECT_EQ(other.LastExecuted(), 0);
}

TEST(TriggerModel, CookiesAreKeptByName)
{
    TMobileAppTrigger trigger;
    TCookie session{"session", "1", "example.org", "/", 0, true, true};
    TCookie lang{"lang", "en", "example.org", "/", 0, false, false};
    trigger.SaveCookies({session, lang});
    session.Value = "2";
    // Saving merges by name: session changes to "2", and lang stays although this second set lacks
    // it.
    trigger.SaveCookies({session});

    // The manager already holds a lang cookie. The size of 2 after loading shows that the two lang
    // cookies end as one entry, not side by side.
    TCookieManager manager{TCookie{"lang", "old", "example.org", "/", 0, false, false}};
    trigger.LoadCookies(manager);
    ASSERT_EQ(manager.size(), 2);
    EXPECT_TRUE(manager.contains(session));
    EXPECT_TRUE(manager.contains(lang));

    ICookieManager *asManager = &trigger;
    // Loading into a second, empty manager gives both cookies again, so the first load did not use
    // up what the trigger keeps.
    TCookieManager fresh;
    asManager->LoadCookies(fresh);
    EXPECT_EQ(fresh.size(), 2);
}

namespace {

// A started run that waits until the test lets it end.
class GatedThread : public TTriggerThread
{
public:
    GatedThread(std::shared_ptr<TJuxtornTrigger> trigger, std::shared_future<void> gate)
        : TTriggerThread(std::move(trigger)), m_gate(std::move(gate))
    {
    }

protected:
    void Execute() override { m_gate.wait(); }

private:
    std::shared_future<void> m_gate;
};

} // namespace

TEST(TriggerModel, StartedRunKeepsItsTriggerAndCountsUntilItEnds)
{
    RegisterTestTriggers();
    const double now = DateTimeCodec::encodeDate(2026, 3, 4) + DateTimeCodec::encodeTime(10, 0, 0, 0);
    // With a fixed clock LastExecuted can be compared for equality with now.
    ScopedTriggerClock clock([now] { return now; });

    auto trigger = MakeTrigger<TTimeTrigger>("Nightly");
    trigger->Interval = 5;
    std::weak_ptr<TJuxtornTrigger> watch = trigger;
    std::promise<void> open;
    // Run takes over the thread and returns while it waits at the gate. The start time and the
    // count are therefore already set when the next lines read them.
    trigger->Run(std::make_unique<GatedThread>(trigger, open.get_future().share()));
    EXPECT_EQ(trigger->LastExecuted(), now);
    EXPECT_EQ(trigger->TriggerThreads(), 1);
    EXPECT_FALSE(trigger->ShouldExecute());

    // The model lets go of the trigger; the run still holds it.
    TTimeTrigger *raw = trigger.get();
    // After this the test owns no reference, so raw may be used only because the check on watch
    // proves that the run still holds the trigger.
    trigger.reset();
    ASSERT_FALSE(watch.expired());
    EXPECT_EQ(raw->TriggerThreads(), 1);

    // Taken before the gate opens: once the run ends it lets go of what may be the last reference,
    // and reading the count afterwards would touch a freed trigger.
    std::shared_ptr<TJuxtornTrigger> last = watch.lock();
    open.set_value();
    // Joins the run's thread: it has let go of the run and the trigger, and
    // no thread is left unjoined when the test ends.
    ASSERT_TRUE(SpawnedRunThreads::WaitAll(60000));
    EXPECT_EQ(last->TriggerThreads(), 0);
}

TEST(TriggerModel, PrepareThreadNamesItsTrigger)
{
    DataFolderGuard data; // the run's history row goes there
    auto trigger = MakeTrigger<TMobileAppTrigger>("App");
    // Preparing does not start the run. The thread already refers to the trigger and carries its
    // name, and it is started by RunAndWait below.
    std::unique_ptr<TTriggerThread> thread = trigger->PrepareThread();
    EXPECT_EQ(thread->Trigger(), trigger);
    EXPECT_EQ(thread->TriggerName, "App");
    // No script file is named: the run fails.
    EXPECT_EQ(trigger->RunAndWait(std::move(thread)), int(esException));
    EXPECT_EQ(trigger->TriggerThreads(), 0);
}

TEST(TriggerModel, FailedInlineRunIsNotCountedAnyMore)
{
    // Here the exception leaves Execute itself, and RunAndWait passes it on to the caller, unlike
    // a missing script, which comes back as the status esException. The count has to drop on this
    // path too, or the trigger would look busy for good.
    class FailingThread : public TTriggerThread
    {
    public:
        using TTriggerThread::TTriggerThread;

    protected:
        void Execute() override { throw Exception("boom"); }
    };
    auto trigger = MakeTrigger<TMobileAppTrigger>("App");
    EXPECT_THROW(trigger->RunAndWait(std::make_unique<FailingThread>(trigger)), Exception);
    EXPECT_EQ(trigger->TriggerThreads(), 0);
}
