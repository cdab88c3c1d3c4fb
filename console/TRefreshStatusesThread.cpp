/*
 * Runs one prepared count query per trigger name on a worker thread and emits each result as text.
 * The names are taken in order; RequestEnd sets a flag that run tests between two names, and an
 * exception ends the run with Failed, while counts already emitted stand.
 */
#include "console/TRefreshStatusesThread.h"

#include "console/HistoryQueries.h"
#include "core/support/Exception.h"
#include "server/THistoryDatabase.h"

#include <QSqlError>
#include <QSqlQuery>

TRefreshStatusesThread::TRefreshStatusesThread(HistoryTarget Target, QStringList TriggerNames, QObject *parent)
    : QThread(parent)
    , m_target(std::move(Target))
    , m_triggerNames(std::move(TriggerNames))
{
}

TRefreshStatusesThread::~TRefreshStatusesThread()
{
    // A QThread must not be destroyed while it runs. A query already under way is finished first,
    // so this can block for as long as that takes.
    RequestEnd();
    wait();
}

QString TRefreshStatusesThread::StatusText(qint64 Good, qint64 All)
{
    // 3 successes in 12 runs give "3/12".
    return (QString::number(Good) + u'/' + QString::number(All)).left(50);
}

void TRefreshStatusesThread::run()
{
    try {
        THistoryDatabase database(m_target);
        database.Open();
        QSqlQuery query(database.Database());
        query.setForwardOnly(true);
        if (!query.prepare(HistoryQueries::CountStatement()))
            throw Exception(query.lastError().text());
        for (const QString &name : m_triggerNames) {
            if (m_endRequested)
                break;
            query.bindValue(QStringLiteral(":triggerNameB"), name);
            query.bindValue(QStringLiteral(":triggerNameA"), name);
            if (!query.exec() || !query.next())
                throw Exception(query.lastError().text());
            // Column 0 is the total and column 1 the successes, the reverse of StatusText's
            // argument order.
            const qint64 all = query.value(0).toLongLong();
            const qint64 good = query.value(1).toLongLong();
            query.finish();
            emit StatusCounted(name, StatusText(good, all));
        }
    } catch (const std::exception &error) {
        emit Failed(QString::fromUtf8(error.what()));
    }
}
