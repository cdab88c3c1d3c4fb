#include "server/THistoryDatabase.h"

#include "core/files/FileUtils.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "server/ServerTexts.h"

#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

enum class Kind { SQLite, PostgreSQL, MySQL };

Kind kindOf(const HistorySettings &settings)
{
    const QString provider = settings.Provider.trimmed();
    if (provider.isEmpty() || provider.compare(u"SQLite", Qt::CaseInsensitive) == 0)
        return Kind::SQLite;
    if (provider.compare(u"PostgreSQL", Qt::CaseInsensitive) == 0)
        return Kind::PostgreSQL;
    if (provider.compare(u"MySQL", Qt::CaseInsensitive) == 0
        || provider.compare(u"MariaDB", Qt::CaseInsensitive) == 0)
        return Kind::MySQL;
    throw Exception(QStringLiteral("Unknown history provider \"%1\".").arg(provider));
}

QString createStatement(Kind kind)
{
    switch (kind) {
    case Kind::SQLite:
        return QStringLiteral("CREATE TABLE IF NOT EXISTS History (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                              "TriggerName VARCHAR(255), Started VARCHAR(23), Finished VARCHAR(23), "
                              "Status INTEGER, Log TEXT, LogCount INTEGER, TriggerNote TEXT)");
    case Kind::PostgreSQL:
        return QStringLiteral("CREATE TABLE IF NOT EXISTS History (Id BIGSERIAL PRIMARY KEY, "
                              "TriggerName VARCHAR(255), Started TIMESTAMP(3), Finished TIMESTAMP(3), "
                              "Status INTEGER, Log TEXT, LogCount INTEGER, TriggerNote TEXT)");
    case Kind::MySQL:
        return QStringLiteral("CREATE TABLE IF NOT EXISTS History (Id BIGINT AUTO_INCREMENT PRIMARY KEY, "
                              "TriggerName VARCHAR(255), Started DATETIME(3), Finished DATETIME(3), "
                              "Status INTEGER, Log LONGTEXT, LogCount INTEGER, TriggerNote TEXT) "
                              "CHARACTER SET utf8mb4");
    }
    return QString();
}

// The databases whose table this program has checked already.
QMutex checkedMutex;

// SQLite lets one connection write a file at a time and makes the others
// wait by napping and retrying, up to the busy timeout: under many runs at
// once a writer could lose every retry for nine seconds and its row. The
// program's own writers queue here instead, so the busy timeout is left to
// other programs (the console).
QMutex sqliteWriteMutex;

QSet<QString> &checkedDatabases()
{
    static QSet<QString> checked;
    return checked;
}

QString errorText(const QSqlError &error)
{
    const QString text = error.text().trimmed();
    return text.isEmpty() ? QStringLiteral("Unknown database error.") : text;
}

bool hasHistoryTable(const QSqlDatabase &database)
{
    for (const QString &table : database.tables()) {
        if (table.compare(u"History", Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

THistoryDatabase::THistoryDatabase(HistorySettings Settings)
    : m_settings(std::move(Settings))
    , m_connectionName(QStringLiteral("History") + QUuid::createUuid().toString())
{
}

THistoryDatabase::~THistoryDatabase()
{
    if (m_database.isValid()) {
        // The last connection to close writes the journal back into the
        // file, which is a write too.
        {
            QMutexLocker lock(IsSqlite() ? &sqliteWriteMutex : nullptr);
            m_database.close();
        }
        m_database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
}

QString THistoryDatabase::EmbeddedFileName()
{
    return ProductDataPath() + ServerTexts::HistoryFileName;
}

QString THistoryDatabase::DateTimeText(double DateTime)
{
    return DateTimeCodec::toQDateTime(DateTime).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

void THistoryDatabase::Open()
{
    const Kind kind = kindOf(m_settings);
    const QString driver = kind == Kind::SQLite       ? QStringLiteral("QSQLITE")
                           : kind == Kind::PostgreSQL ? QStringLiteral("QPSQL")
                                                      : QStringLiteral("QMYSQL");
    m_database = QSqlDatabase::addDatabase(driver, m_connectionName);
    if (!m_database.isValid())
        throw Exception(QStringLiteral("The database driver %1 is not available.").arg(driver));
    if (kind == Kind::SQLite) {
        const bool embedded = m_settings.Provider.trimmed().isEmpty();
        m_database.setDatabaseName(embedded ? EmbeddedFileName() : StoredPath(m_settings.Database));
        // Runs write at the same time: a writer waits for another instead
        // of failing.
        m_database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=9000"));
    } else {
        const int colon = m_settings.Server.lastIndexOf(u':');
        bool portOk = false;
        const int port = colon > 0 ? m_settings.Server.mid(colon + 1).toInt(&portOk) : 0;
        m_database.setHostName(portOk ? m_settings.Server.left(colon) : m_settings.Server);
        if (portOk)
            m_database.setPort(port);
        m_database.setUserName(m_settings.UserName);
        m_database.setPassword(m_settings.Password);
        m_database.setDatabaseName(m_settings.Database);
    }
    if (!m_database.open())
        throw Exception(errorText(m_database.lastError()));
    EnsureTable();
}

void THistoryDatabase::EnsureTable()
{
    const Kind kind = kindOf(m_settings);
    const QString key = m_database.driverName() + u'|' + m_database.hostName() + u'|'
                        + QString::number(m_database.port()) + u'|' + m_database.databaseName();
    QMutexLocker lock(&checkedMutex);
    if (checkedDatabases().contains(key))
        return;
    QSqlQuery query(m_database);
    if (kind == Kind::SQLite) {
        // Readers (the console) never block the writers.
        if (!query.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
            throw Exception(errorText(query.lastError()));
    }
    // Another program may make the table at the same moment; what counts is
    // that it is there.
    if (!query.exec(createStatement(kind)) && !hasHistoryTable(m_database))
        throw Exception(errorText(query.lastError()));
    checkedDatabases().insert(key);
}

bool THistoryDatabase::IsSqlite() const
{
    return m_database.driverName() == u"QSQLITE";
}

void THistoryDatabase::Execute(const QString &Sql, const QList<std::pair<QString, QVariant>> &Values)
{
    QMutexLocker lock(IsSqlite() ? &sqliteWriteMutex : nullptr);
    QSqlQuery query(m_database);
    if (!query.prepare(Sql))
        throw Exception(errorText(query.lastError()));
    for (const auto &[name, value] : Values)
        query.bindValue(name, value);
    if (!query.exec())
        throw Exception(errorText(query.lastError()));
}

void THistoryDatabase::Insert(const THistoryRow &Row)
{
    Execute(QStringLiteral("INSERT INTO History\n"
                           "(TriggerName, Started, Finished, Status, Log, LogCount, TriggerNote)\n"
                           "VALUES (:TriggerName, :Started, :Finished, :Status, :Log, :LogCount, :TriggerNote)"),
            {{QStringLiteral(":TriggerName"), Row.TriggerName},
             {QStringLiteral(":Started"), DateTimeText(Row.Started)},
             {QStringLiteral(":Finished"), DateTimeText(Row.Finished)},
             {QStringLiteral(":Status"), Row.Status},
             {QStringLiteral(":Log"), Row.Log},
             {QStringLiteral(":LogCount"), Row.LogCount},
             {QStringLiteral(":TriggerNote"), Row.TriggerNote}});
}

void THistoryDatabase::DeleteOlder(const QString &TriggerName, double Before)
{
    Execute(QStringLiteral("DELETE FROM History\n"
                           "WHERE TriggerName = :TriggerName\n"
                           "AND Started < :Started"),
            {{QStringLiteral(":TriggerName"), TriggerName},
             {QStringLiteral(":Started"), DateTimeText(Before)}});
}
