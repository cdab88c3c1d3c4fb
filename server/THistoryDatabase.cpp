#include "server/THistoryDatabase.h"

#include "core/files/FileUtils.h"
#include "core/files/StoredPath.h"
#include "core/support/Exception.h"
#include "core/values/DateTimeCodec.h"
#include "server/ServerTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cstdio>

#include <sys/stat.h>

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

QString createStatement(const QString &driver)
{
    if (driver == u"QSQLITE")
        return QStringLiteral("CREATE TABLE IF NOT EXISTS History (Id INTEGER PRIMARY KEY AUTOINCREMENT, "
                              "TriggerName VARCHAR(255), Started VARCHAR(23), Finished VARCHAR(23), "
                              "Status INTEGER, Log TEXT, LogCount INTEGER, TriggerNote TEXT)");
    if (driver == u"QPSQL")
        return QStringLiteral("CREATE TABLE IF NOT EXISTS History (Id BIGSERIAL PRIMARY KEY, "
                              "TriggerName VARCHAR(255), Started TIMESTAMP(3), Finished TIMESTAMP(3), "
                              "Status INTEGER, Log TEXT, LogCount INTEGER, TriggerNote TEXT)");
    return QStringLiteral("CREATE TABLE IF NOT EXISTS History (Id BIGINT AUTO_INCREMENT PRIMARY KEY, "
                          "TriggerName VARCHAR(255), Started DATETIME(3), Finished DATETIME(3), "
                          "Status INTEGER, Log LONGTEXT, LogCount INTEGER, TriggerNote TEXT) "
                          "CHARACTER SET utf8mb4");
}

const QString InsertStatement =
    QStringLiteral("INSERT INTO History\n"
                   "(TriggerName, Started, Finished, Status, Log, LogCount, TriggerNote)\n"
                   "VALUES (:TriggerName, :Started, :Finished, :Status, :Log, :LogCount, :TriggerNote)");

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

THistoryDatabase::THistoryDatabase(const HistorySettings &Settings)
    : THistoryDatabase(TargetOf(Settings))
{
}

THistoryDatabase::THistoryDatabase(HistoryTarget Target)
    : m_target(std::move(Target))
    , m_connectionName(QStringLiteral("History") + QUuid::createUuid().toString())
{
}

THistoryDatabase::~THistoryDatabase()
{
    Close();
}

QString THistoryDatabase::EmbeddedFileName()
{
    return ProductDataPath() + ServerTexts::HistoryFileName;
}

HistoryTarget THistoryDatabase::TargetOf(const HistorySettings &Settings)
{
    HistoryTarget target;
    switch (kindOf(Settings)) {
    case Kind::SQLite: {
        const bool embedded = Settings.Provider.trimmed().isEmpty();
        target.Driver = QStringLiteral("QSQLITE");
        target.Database = QFileInfo(embedded ? EmbeddedFileName() : StoredPath(Settings.Database)).absoluteFilePath();
        return target;
    }
    case Kind::PostgreSQL:
        target.Driver = QStringLiteral("QPSQL");
        break;
    case Kind::MySQL:
        target.Driver = QStringLiteral("QMYSQL");
        break;
    }
    const int colon = Settings.Server.lastIndexOf(u':');
    bool portOk = false;
    const int port = colon > 0 ? Settings.Server.mid(colon + 1).toInt(&portOk) : 0;
    target.Host = portOk ? Settings.Server.left(colon) : Settings.Server;
    target.Port = portOk ? port : -1;
    target.UserName = Settings.UserName;
    target.Password = Settings.Password;
    target.Database = Settings.Database;
    return target;
}

QString THistoryDatabase::DateTimeText(double DateTime)
{
    // The calendar fields as they are, written by hand: every row writes
    // two, and no time-zone rule may move a stored value.
    const DateTimeCodec::DateTimeParts parts = DateTimeCodec::decode(DateTime);
    char text[24];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d", parts.year, parts.month, parts.day,
                  parts.hour, parts.minute, parts.second, parts.msec);
    return QString::fromLatin1(text);
}

std::optional<THistoryDatabase::FileIdentity> THistoryDatabase::IdentityOf(const QByteArray &FileName)
{
    struct stat status = {};
    if (::stat(FileName.constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{status.st_dev, status.st_ino};
}

void THistoryDatabase::Open()
{
    Close();
    m_database = QSqlDatabase::addDatabase(m_target.Driver, m_connectionName);
    if (!m_database.isValid()) {
        Close();
        throw Exception(QStringLiteral("The database driver %1 is not available.").arg(m_target.Driver));
    }
    m_database.setDatabaseName(m_target.Database);
    if (m_target.IsSqlite()) {
        // Other programs (the console) may hold the file for a moment.
        m_database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=9000"));
    } else {
        m_database.setHostName(m_target.Host);
        m_database.setPort(m_target.Port);
        m_database.setUserName(m_target.UserName);
        m_database.setPassword(m_target.Password);
    }
    try {
        if (!m_database.open())
            throw Exception(errorText(m_database.lastError()));
        EnsureTable();
        if (m_target.IsSqlite()) {
            m_fileName = QFile::encodeName(m_target.Database);
            m_file = IdentityOf(m_fileName);
        }
    } catch (...) {
        Close();
        throw;
    }
}

void THistoryDatabase::Close()
{
    m_insert.reset();
    m_begin.reset();
    m_commit.reset();
    m_file.reset();
    m_walSync.reset();
    if (m_database.isOpen())
        m_database.close();
    m_database = QSqlDatabase();
    // Also a connection whose driver was missing is registered by name.
    if (QSqlDatabase::contains(m_connectionName))
        QSqlDatabase::removeDatabase(m_connectionName);
}

bool THistoryDatabase::FileReplaced() const
{
    if (!m_file)
        return false;
    return IdentityOf(m_fileName) != m_file;
}

void THistoryDatabase::EnsureTable()
{
    if (m_target.IsSqlite()) {
        // Readers (the console) never block the writer, and the WAL and its
        // index stay while the connection is open instead of being made and
        // removed for every transaction. A commit syncs the WAL unless
        // SyncCommitsOutside hands that to whoever waits for the commit.
        Execute(QStringLiteral("PRAGMA journal_mode=WAL"));
        Execute(QStringLiteral("PRAGMA synchronous=FULL"));
    }
    if (hasHistoryTable(m_database))
        return;
    // Another program may make the table at the same moment; what counts is
    // that it is there.
    QSqlQuery query(m_database);
    if (!query.exec(createStatement(m_target.Driver)) && !hasHistoryTable(m_database))
        throw Exception(errorText(query.lastError()));
}

void THistoryDatabase::SyncCommitsOutside()
{
    if (!m_target.IsSqlite() || !IsOpen() || m_walSync)
        return;
    // Only a WAL is safe to commit into without a sync: its frames carry
    // checksums, so after a crash the commits that reached the disk whole
    // count and a torn one after them does not. A file system that cannot
    // hold the WAL's index leaves the file in its rollback journal.
    if (Value(QStringLiteral("PRAGMA journal_mode")).compare(u"wal", Qt::CaseInsensitive) != 0)
        return;
    std::shared_ptr<WalFileSync> sync = WalFileSync::Open(m_fileName);
    if (!sync)
        return;
    // A checkpoint still syncs the WAL before it copies it into the file,
    // and the file after.
    Execute(QStringLiteral("PRAGMA synchronous=NORMAL"));
    m_walSync = std::move(sync);
}

QString THistoryDatabase::Value(const QString &Sql)
{
    QSqlQuery query(m_database);
    if (!query.exec(Sql))
        throw Exception(errorText(query.lastError()));
    return query.next() ? query.value(0).toString() : QString();
}

void THistoryDatabase::Execute(const QString &Sql)
{
    QSqlQuery query(m_database);
    if (!query.exec(Sql))
        throw Exception(errorText(query.lastError()));
}

void THistoryDatabase::ExecuteKept(std::unique_ptr<QSqlQuery> &Kept, const QString &Sql)
{
    // Only SQLite's are kept: PostgreSQL cannot prepare a transaction
    // statement, and for a server the round trip costs the same either way.
    if (!m_target.IsSqlite()) {
        Execute(Sql);
        return;
    }
    if (!Kept) {
        auto query = std::make_unique<QSqlQuery>(m_database);
        if (!query->prepare(Sql))
            throw Exception(errorText(query->lastError()));
        Kept = std::move(query);
    }
    // A statement without rows is reset when it is done, so the kept one
    // holds nothing open between transactions.
    if (!Kept->exec())
        throw Exception(errorText(Kept->lastError()));
}

void THistoryDatabase::Begin()
{
    // SQLite: the write lock is taken (or waited for) here, so a busy file
    // fails the transaction before any row, not row by row.
    ExecuteKept(m_begin, m_target.IsSqlite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
}

void THistoryDatabase::Commit()
{
    ExecuteKept(m_commit, QStringLiteral("COMMIT"));
    m_lastCommit = HistoryCommit{m_walSync, m_walSync ? m_walSync->Committed() : 0};
}

void THistoryDatabase::Rollback() noexcept
{
    QSqlQuery query(m_database);
    query.exec(QStringLiteral("ROLLBACK"));
}

void THistoryDatabase::InsertRow(const THistoryRow &Row)
{
    if (!IsOpen())
        throw Exception(QStringLiteral("The history database is not open."));
    // Prepared at the first row, not at opening: a reader (the console) can
    // then open a table that still lacks a column and add it.
    if (!m_insert) {
        auto insert = std::make_unique<QSqlQuery>(m_database);
        if (!insert->prepare(InsertStatement))
            throw Exception(errorText(insert->lastError()));
        m_insert = std::move(insert);
    }
    QSqlQuery &query = *m_insert;
    // In the order of InsertStatement's placeholders.
    query.bindValue(0, Row.TriggerName);
    query.bindValue(1, DateTimeText(Row.Started));
    query.bindValue(2, DateTimeText(Row.Finished));
    query.bindValue(3, Row.Status);
    query.bindValue(4, Row.Log);
    query.bindValue(5, Row.LogCount);
    query.bindValue(6, Row.TriggerNote);
    const bool done = query.exec();
    const QSqlError error = query.lastError();
    query.finish();
    if (!done)
        throw Exception(errorText(error));
}

void THistoryDatabase::Insert(const THistoryRow &Row)
{
    InsertAll({Row});
}

void THistoryDatabase::InsertAll(const QList<THistoryRow> &Rows)
{
    Begin();
    try {
        for (const THistoryRow &row : Rows)
            InsertRow(row);
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
}

QStringList THistoryDatabase::InsertEach(const QList<THistoryRow> &Rows)
{
    QStringList reasons;
    Begin();
    try {
        for (const THistoryRow &row : Rows) {
            Execute(QStringLiteral("SAVEPOINT history_row"));
            try {
                InsertRow(row);
                reasons += QString();
            } catch (const std::exception &e) {
                // PostgreSQL refuses every further statement of a
                // transaction with a failed one until it is rolled back.
                Execute(QStringLiteral("ROLLBACK TO SAVEPOINT history_row"));
                reasons += QString::fromUtf8(e.what());
            }
            Execute(QStringLiteral("RELEASE SAVEPOINT history_row"));
        }
        Commit();
    } catch (...) {
        Rollback();
        throw;
    }
    return reasons;
}

void THistoryDatabase::DeleteOlder(const QString &TriggerName, double Before)
{
    QSqlQuery query(m_database);
    if (!query.prepare(QStringLiteral("DELETE FROM History\n"
                                      "WHERE TriggerName = :TriggerName\n"
                                      "AND Started < :Started")))
        throw Exception(errorText(query.lastError()));
    query.bindValue(QStringLiteral(":TriggerName"), TriggerName);
    query.bindValue(QStringLiteral(":Started"), DateTimeText(Before));
    if (!query.exec())
        throw Exception(errorText(query.lastError()));
}
