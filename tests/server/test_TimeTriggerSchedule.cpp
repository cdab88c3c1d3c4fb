#include "TriggerTestSupport.h"

#include "core/values/DateTimeCodec.h"
#include "server/TTriggerThread.h"
#include "server/TriggerClock.h"

#include <gtest/gtest.h>

namespace {

// "yyyy-mm-dd hh:nn:ss" as a date-time; empty for 0 (never ran).
double at(const char *text)
{
    const QString value = QString::fromLatin1(text);
    if (value.isEmpty())
        return 0;
    const QDateTime parsed = QDateTime::fromString(value, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(parsed.isValid()) << text;
    return DateTimeCodec::fromQDateTime(parsed);
}

using Days = TTimeTrigger::TDaysOfWeek;
const Days Weekdays = TTimeTrigger::dwMonday | TTimeTrigger::dwTuesday | TTimeTrigger::dwWednesday
    | TTimeTrigger::dwThursday | TTimeTrigger::dwFriday;
const Days EveryDay = Weekdays | TTimeTrigger::dwSaturday | TTimeTrigger::dwSunday;

} // namespace

TEST(TimeTriggerSchedule, Interval)
{
    struct Case
    {
        int interval;
        const char *lastExecuted;
        const char *now;
        bool due;
    };
    const Case cases[] = {
        {90, "2026-03-04 10:00:00", "2026-03-04 11:30:00", false}, // not at the end itself
        {90, "2026-03-04 10:00:00", "2026-03-04 11:30:01", true},
        {90, "2026-03-04 10:00:00", "2026-03-04 11:29:59", false},
        {90, "", "2026-03-04 00:00:00", true}, // never ran: due at the first tick
        {15, "2026-03-04 23:50:00", "2026-03-05 00:05:01", true}, // across midnight
        {15, "2026-03-04 23:50:00", "2026-03-05 00:05:00", false},
        {60, "2026-02-28 23:30:00", "2026-03-01 00:30:01", true}, // across a month end
        {60, "2024-02-29 23:30:00", "2024-03-01 00:29:00", false}, // leap day
        {60, "2026-12-31 23:30:00", "2027-01-01 00:30:01", true}, // across a year end
        {1440, "2026-03-04 10:00:00", "2026-03-05 10:00:01", true}, // a day or more works
        {1440, "2026-03-04 10:00:00", "2026-03-05 09:59:00", false},
        {3000, "2026-03-04 10:00:00", "2026-03-06 11:59:00", false},
        {0, "2026-03-04 10:00:00", "2026-03-04 10:00:01", true}, // every tick
        {-5, "2026-03-04 10:00:00", "2026-03-04 10:00:01", true}, // below 0 counts as 0
        {-5, "2026-03-04 10:00:00", "2026-03-04 10:00:00", false},
    };
    for (const Case &c : cases) {
        TTimeTrigger trigger;
        trigger.TimeType = TTimeTrigger::ttInterval;
        trigger.Interval = c.interval;
        trigger.SetLastExecuted(at(c.lastExecuted));
        EXPECT_EQ(trigger.ShouldExecuteAt(at(c.now)), c.due)
            << c.interval << " min, last " << c.lastExecuted << ", now " << c.now;
    }
}

TEST(TimeTriggerSchedule, DaysOfTheWeekAtATime)
{
    // 2026-03-04 is a Wednesday, 2026-03-07 a Saturday, 2026-03-08 a Sunday.
    struct Case
    {
        const char *time;
        Days days;
        const char *lastExecuted;
        const char *now;
        bool due;
    };
    const Case cases[] = {
        // Started on a Wednesday at 15:00: due at the first tick, not again that day.
        {"08:00", Weekdays, "", "2026-03-04 15:00:00", true},
        {"08:00", Weekdays, "2026-03-04 15:00:00", "2026-03-04 15:01:00", false},
        {"08:00", Weekdays, "2026-03-04 15:00:00", "2026-03-04 23:59:59", false},
        // The next day after the time, not at it nor before.
        {"08:00", Weekdays, "2026-03-04 15:00:00", "2026-03-05 08:00:00", false},
        {"08:00", Weekdays, "2026-03-04 15:00:00", "2026-03-05 08:00:01", true},
        {"08:00", Weekdays, "2026-03-04 15:00:00", "2026-03-05 07:59:00", false},
        // Not on Saturday and Sunday.
        {"08:00", Weekdays, "2026-03-06 08:01:00", "2026-03-07 09:00:00", false},
        {"08:00", Weekdays, "2026-03-06 08:01:00", "2026-03-08 09:00:00", false},
        {"08:00", TTimeTrigger::dwSunday, "", "2026-03-08 09:00:00", true},
        {"08:00", TTimeTrigger::dwMonday, "", "2026-03-09 09:00:00", true},
        {"08:00", Days(), "", "2026-03-09 09:00:00", false},
        // Seconds of Time do not count.
        {"08:00:45", EveryDay, "", "2026-03-04 08:00:30", true},
        // Across a month end and a year end; a run just before midnight
        // does not block the next day.
        {"00:00", EveryDay, "2026-02-28 23:59:00", "2026-03-01 00:00:01", true},
        {"00:00", EveryDay, "2026-02-28 23:59:00", "2026-03-01 00:00:00", false},
        {"23:30", EveryDay, "2026-12-30 23:31:00", "2026-12-31 23:30:30", true},
        {"06:00", EveryDay, "2026-12-31 06:01:00", "2027-01-01 06:01:00", true},
        {"06:00", EveryDay, "2024-02-28 06:01:00", "2024-02-29 06:01:00", true},
    };
    for (const Case &c : cases) {
        TTimeTrigger trigger;
        trigger.TimeType = TTimeTrigger::ttEveryDay;
        trigger.Time = DateTimeCodec::fromQTime(QTime::fromString(QString::fromLatin1(c.time),
                                                                  strlen(c.time) > 5 ? "HH:mm:ss" : "HH:mm"));
        trigger.Days = c.days;
        trigger.SetLastExecuted(at(c.lastExecuted));
        EXPECT_EQ(trigger.ShouldExecuteAt(at(c.now)), c.due)
            << c.time << " days " << int(c.days) << ", last " << c.lastExecuted << ", now " << c.now;
    }
}

namespace {

// A run that only asks whether its trigger is due while it is in progress.
class ProbeThread : public TTriggerThread
{
public:
    ProbeThread(std::shared_ptr<TJuxtornTrigger> trigger, double now, bool &due)
        : TTriggerThread(std::move(trigger)), m_now(now), m_due(due)
    {
    }

protected:
    void Execute() override
    {
        m_due = Trigger()->ShouldExecuteAt(m_now);
        Status = esSuccess;
    }

private:
    double m_now;
    bool &m_due;
};

} // namespace

TEST(TimeTriggerSchedule, RunThatWaitsIsCountedAndLeavesTheScheduleAlone)
{
    RegisterTestTriggers();
    const double now = at("2026-03-04 10:00:00");
    for (auto type : {TTimeTrigger::ttInterval, TTimeTrigger::ttEveryDay}) {
        auto trigger = MakeTrigger<TTimeTrigger>("Busy");
        trigger->TimeType = type;
        trigger->Interval = 1;
        trigger->Days = EveryDay;
        ASSERT_TRUE(trigger->ShouldExecuteAt(now));

        bool dueDuringRun = true;
        EXPECT_EQ(trigger->RunAndWait(std::make_unique<ProbeThread>(trigger, now, dueDuringRun)),
                  int(esSuccess));
        EXPECT_FALSE(dueDuringRun); // never due while a run is in progress
        EXPECT_EQ(trigger->TriggerThreads(), 0);
        EXPECT_EQ(trigger->LastExecuted(), 0);
        EXPECT_TRUE(trigger->ShouldExecuteAt(now)); // still due on its schedule
    }
}

TEST(TimeTriggerSchedule, DailyTimeOutsideTheCalendarIsNeverDue)
{
    TTimeTrigger trigger;
    trigger.TimeType = TTimeTrigger::ttEveryDay;
    trigger.Days = EveryDay;
    trigger.Time = 1e300;
    EXPECT_FALSE(trigger.ShouldExecuteAt(at("2026-03-04 10:00:00")));
}

TEST(TimeTriggerSchedule, ShouldExecuteAsksTheTriggerClock)
{
    TTimeTrigger trigger;
    trigger.Interval = 30;
    trigger.SetLastExecuted(at("2026-03-04 10:00:00"));
    {
        ScopedTriggerClock clock([] { return at("2026-03-04 10:29:00"); });
        EXPECT_FALSE(trigger.ShouldExecute());
    }
    ScopedTriggerClock clock([] { return at("2026-03-04 10:31:00"); });
    EXPECT_TRUE(trigger.ShouldExecute());
}

// Without an installed clock the trigger clock reads the local time as the
// rest of the system does.
TEST(TimeTriggerSchedule, TheSystemClockIsTheLocalTime)
{
    for (int reading = 0; reading < 3; ++reading) {
        const double before = DateTimeCodec::now();
        const double now = TriggerClock::now();
        const double after = DateTimeCodec::now();
        EXPECT_LE(before, now);
        EXPECT_LE(now, after);
    }
}
