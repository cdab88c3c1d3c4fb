#include "server/TTimeTrigger.h"

#include "core/files/MemIniFile.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "server/ServerTexts.h"
#include "server/TTriggerThread.h"
#include "server/TriggerClock.h"

#include <cmath>

namespace {

// Schedules compare whole milliseconds, so a run is due strictly after the
// moment its interval ends, never at it through a rounding error.
qint64 toMSecs(double dateTime)
{
    return std::llround(dateTime * double(DateTimeCodec::MSecsPerDay));
}

constexpr qint64 MSecsPerMinute = 60000;

} // namespace

TTimeTrigger::TTimeTrigger(QObject *owner)
    : TJuxtornTrigger(owner)
{
}

void TTimeTrigger::SaveState(TMemIniFile &State)
{
    State.WriteDateTime(Name(), ServerTexts::LastExecutedKey, LastExecuted());
}

void TTimeTrigger::LoadState(const TMemIniFile &State)
{
    SetLastExecuted(State.ReadDateTime(Name(), ServerTexts::LastExecutedKey, 0));
}

void TTimeTrigger::Run(std::unique_ptr<TTriggerThread> Thread)
{
    SetLastExecuted(TriggerClock::now());
    TJuxtornTrigger::Run(std::move(Thread));
}

QString TTimeTrigger::GetInformation() const
{
    return ServerTexts::TimeTriggerDescription + QStringLiteral("\r\n\r\n")
        + ServerTexts::TimeTriggerInformation.arg(Interval);
}

bool TTimeTrigger::ShouldExecuteAt(double Now) const
{
    if (TriggerThreads() != 0)
        return false;
    switch (TimeType) {
    case ttInterval:
        return IntervalDue(Now);
    case ttEveryDay:
        return DailyDue(Now);
    }
    return false;
}

// Due when the interval has passed since the last start. Any interval
// works, also of a day or more; one below 0 counts as 0 (due at every
// tick).
bool TTimeTrigger::IntervalDue(double Now) const
{
    const qint64 interval = qMax(0, Interval) * MSecsPerMinute;
    return toMSecs(Now) - interval > toMSecs(LastExecuted());
}

// Due once a day, on the days in Days, at the first tick after Time.
bool TTimeTrigger::DailyDue(double Now) const
{
    int hour = 0, minute = 0, second = 0, msec = 0;
    try {
        DateTimeCodec::decodeTime(Time, &hour, &minute, &second, &msec);
    } catch (const EConvertError &) {
        return false; // a time no clock shows: never due, the other triggers still checked
    }
    const double today = DateTimeCodec::datePart(Now);
    if (!(toMSecs(today) > toMSecs(LastExecuted())))
        return false;
    const qint64 startTime = toMSecs(today) + (hour * 60 + minute) * MSecsPerMinute;
    if (!(toMSecs(Now) > startTime))
        return false;
    // DateTimeCodec counts Sunday 1 .. Saturday 7; Days counts Monday 0.
    const int day = (DateTimeCodec::dayOfWeek(Now) + 5) % 7;
    return Days.testFlag(DayBit(day));
}

int TTimeTrigger::GetImageIndex() const
{
    return 1;
}

QString TTimeTrigger::GetHelp() const
{
    return ServerTexts::TimeTriggerHelp;
}

QString TTimeTrigger::GetTriggerDescription() const
{
    return ServerTexts::TimeTriggerDescription;
}
