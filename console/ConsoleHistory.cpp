#include "console/ConsoleHistory.h"

#include "console/ConsoleTexts.h"
#include "console/HistoryQueries.h"
#include "console/TExecutionHistoryForm.h"
#include "console/TRefreshStatusesThread.h"
#include "console/TriggerTreeModel.h"
#include "core/support/Notifier.h"

#include <QCoreApplication>

ConsoleHistory::ConsoleHistory(const HistorySettings &Settings, QWidget *Window)
    : m_queries(std::make_unique<HistoryQueries>(Settings))
    , m_window(Window)
{
}

ConsoleHistory::~ConsoleHistory()
{
    // The thread only hands counts over and never waits for this thread, so
    // it ends without events flowing.
    m_refresh.reset();
}

void ConsoleHistory::CheckTable()
{
    m_queries->CheckTable();
}

void ConsoleHistory::StartRefresh(TriggerTreeModel *Model)
{
    if (m_refresh)
        return;
    m_model = Model;
    // The names are taken here, on the user-interface thread.
    m_refresh = std::make_unique<TRefreshStatusesThread>(m_queries->Target(), m_model->TriggerNames());
    TRefreshStatusesThread *thread = m_refresh.get();
    connect(thread, &TRefreshStatusesThread::StatusCounted, m_model, &TriggerTreeModel::SetStatus);
    connect(thread, &TRefreshStatusesThread::Failed, this, [](const QString &message) { ErrorMsg(message); });
    connect(thread, &QThread::finished, this, [this, thread] { RefreshEnded(thread); });
    thread->start();
}

void ConsoleHistory::RestartRefresh(TriggerTreeModel *Model)
{
    if (m_refresh)
        return;
    Model->ClearStatuses();
    StartRefresh(Model);
}

void ConsoleHistory::StopRefresh()
{
    if (!m_refresh)
        return;
    m_refresh->RequestEnd();
    // The events may bring the thread's end, which lets it go already.
    while (m_refresh && !m_refresh->wait(100))
        QCoreApplication::processEvents();
    // The counts it handed over before it ended.
    if (m_model)
        QCoreApplication::sendPostedEvents(m_model);
    m_refresh.reset();
}

void ConsoleHistory::RefreshEnded(TRefreshStatusesThread *Thread)
{
    if (m_refresh.get() != Thread)
        return;
    m_refresh->wait();
    m_refresh.reset();
}

bool ConsoleHistory::ClearHistory()
{
    if (!YesNoMsg(ConsoleTexts::ClearHistoryQuestion))
        return false;
    m_queries->ClearAll();
    return true;
}

void ConsoleHistory::ShowHistory(const QString &TriggerName)
{
    auto *form = new TExecutionHistoryForm(*m_queries, m_window);
    form->TriggerName = TriggerName;
    form->show();
}
