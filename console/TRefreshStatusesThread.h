#pragma once

#include "server/HistoryTarget.h"

#include <QStringList>
#include <QThread>

#include <atomic>

// Counts, for each trigger name it was given, the trigger's successful and
// total runs in the history, over a connection of its own that it opens,
// uses and closes on its thread. Each count is handed over by a signal,
// which a receiver on the user-interface thread gets queued. Ends after
// the last name, or before the next one once asked to end.
class TRefreshStatusesThread : public QThread
{
    Q_OBJECT

public:
    TRefreshStatusesThread(HistoryTarget Target, QStringList TriggerNames, QObject *parent = nullptr);
    // Asks the thread to end and waits for it.
    ~TRefreshStatusesThread() override;

    void RequestEnd() { m_endRequested = true; }

    // "successful/all", at most 50 characters.
    static QString StatusText(qint64 Good, qint64 All);

signals:
    void StatusCounted(const QString &TriggerName, const QString &Status);
    // The database could not be read; the thread ends.
    void Failed(const QString &Message);

protected:
    void run() override;

private:
    const HistoryTarget m_target;
    const QStringList m_triggerNames;
    std::atomic<bool> m_endRequested{false};
};
