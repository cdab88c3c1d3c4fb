#pragma once

#include <QObject>
#include <QPointer>

#include <memory>

class HistoryQueries;
class QWidget;
class TRefreshStatusesThread;
class TriggerTreeModel;
struct HistorySettings;

// The main window's side of the execution history: the history database
// opened at start, the status refresh that fills the tree's Status column
// with each trigger's run counts, clearing all history, and the history
// windows of triggers.
class ConsoleHistory : public QObject
{
    Q_OBJECT

public:
    // Opens the history database; raises Exception when it cannot be
    // opened. The windows it opens belong to Window.
    ConsoleHistory(const HistorySettings &Settings, QWidget *Window);
    // Ends a running refresh and waits for it.
    ~ConsoleHistory() override;

    HistoryQueries &Queries() { return *m_queries; }

    // Adds the column LogCount when the history table lacks it.
    void CheckTable();

    // Starts counting the runs of the tree's triggers, unless a count runs;
    // each count goes to the tree's Status column.
    void StartRefresh(TriggerTreeModel *Model);
    // Blanks every status and starts anew, unless a count runs.
    void RestartRefresh(TriggerTreeModel *Model);
    // Asks a running count to end and waits for it, letting the events
    // flow meanwhile (counts already made still reach the tree).
    void StopRefresh();
    bool Refreshing() const { return m_refresh != nullptr; }

    // Asks, then deletes the history of every trigger; true when it did.
    bool ClearHistory();
    // A new history window for the trigger.
    void ShowHistory(const QString &TriggerName);

private:
    void RefreshEnded(TRefreshStatusesThread *Thread);

    std::unique_ptr<HistoryQueries> m_queries;
    QPointer<TriggerTreeModel> m_model;
    QPointer<QWidget> m_window;
    std::unique_ptr<TRefreshStatusesThread> m_refresh;
};
