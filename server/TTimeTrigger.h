#pragma once

#include "server/TJuxtornTrigger.h"

#include <atomic>

// A trigger that the server's timer runs on a schedule: every Interval
// minutes, or once a day at Time on the days in Days.
class TTimeTrigger : public TJuxtornTrigger
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "TimeType, Interval, Days")
    Q_PROPERTY(TTimeTriggerType TimeType MEMBER TimeType)
    Q_PROPERTY(int Interval MEMBER Interval)
    Q_PROPERTY(double Time MEMBER Time)
    Q_PROPERTY(TDaysOfWeek Days READ GetDays WRITE SetDays)

public:
    enum TTimeTriggerType { ttInterval, ttEveryDay };
    Q_ENUM(TTimeTriggerType)

    // One bit per day, Monday the lowest: the bit of a day is 1 shifted by
    // the day's number (Monday 0 .. Sunday 6).
    enum TDayOfWeek {
        dwMonday = 0x01,
        dwTuesday = 0x02,
        dwWednesday = 0x04,
        dwThursday = 0x08,
        dwFriday = 0x10,
        dwSaturday = 0x20,
        dwSunday = 0x40,
    };
    Q_DECLARE_FLAGS(TDaysOfWeek, TDayOfWeek)
    Q_FLAG(TDaysOfWeek)

    Q_INVOKABLE explicit TTimeTrigger(QObject *owner = nullptr);

    TTimeTriggerType TimeType = ttInterval;
    int Interval = 0; // minutes
    double Time = 0; // date-time; only its hour and minute count
    TDaysOfWeek Days;
    TDaysOfWeek GetDays() const { return Days; }
    void SetDays(TDaysOfWeek Value) { Days = Value; }

    // Run-time only: the start of the last run (0 before the first).
    double LastExecuted() const { return m_lastExecuted.load(); }
    void SetLastExecuted(double Value) { m_lastExecuted = Value; }

    // The bit of a day numbered Monday 0 .. Sunday 6.
    static TDayOfWeek DayBit(int Day) { return TDayOfWeek(1 << Day); }

    void SaveState(TMemIniFile &State) override;
    void LoadState(const TMemIniFile &State) override;
    // Records the start (LastExecuted) and starts the run.
    void Run(std::unique_ptr<TTriggerThread> Thread) override;

    QString GetInformation() const override;
    bool ShouldExecuteAt(double Now) const override;

    int GetImageIndex() const override;
    QString GetHelp() const override;
    QString GetTriggerDescription() const override;

private:
    bool IntervalDue(double Now) const;
    bool DailyDue(double Now) const;

    std::atomic<double> m_lastExecuted{0};
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TTimeTrigger::TDaysOfWeek)
