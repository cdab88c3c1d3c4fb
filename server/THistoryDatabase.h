#pragma once

#include "server/HistorySettings.h"
#include "server/HistoryTarget.h"
#include "server/WalFileSync.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

#include <sys/types.h>

class QSqlQuery;

// One row of the execution history.
struct THistoryRow
{
    QString TriggerName;
    double Started = 0; // date-times
    double Finished = 0;
    int Status = 0;
    QString Log;
    int LogCount = 0;
    QString TriggerNote;
};

// A connection to the history database, opened, used and closed on one
// thread. Opening makes the table "History" when it is missing, and puts an
// SQLite file in WAL mode with a sync at every commit, unless the syncs are
// left to whoever waits for a commit (SyncCommitsOutside). A committed row
// made durable survives a crash of the program or the machine; a server
// database's commit is durable when it returns.
// Date-times are bound as text "yyyy-mm-dd hh:nn:ss.zzz", so in SQLite text
// order is time order.
class THistoryDatabase
{
public:
    // Raises Exception for a provider it does not know.
    explicit THistoryDatabase(const HistorySettings &Settings);
    explicit THistoryDatabase(HistoryTarget Target);
    ~THistoryDatabase();
    THistoryDatabase(const THistoryDatabase &) = delete;
    THistoryDatabase &operator=(const THistoryDatabase &) = delete;

    // The embedded history file in the product data folder.
    static QString EmbeddedFileName();
    // The database the settings name now (the embedded file and stored
    // paths are resolved here); raises Exception for an unknown provider.
    static HistoryTarget TargetOf(const HistorySettings &Settings);

    const HistoryTarget &Target() const { return m_target; }

    // Raises Exception with the database's reason.
    void Open();
    void Close();
    bool IsOpen() const { return m_database.isOpen(); }
    // An SQLite file that is no longer the one opened: deleted, or replaced
    // by another file. Rows committed now would land in a file nobody sees.
    bool FileReplaced() const;
    // SQLite in WAL mode: commits no longer sync; LastCommit says what
    // makes one durable, so that the connection goes on writing while the
    // disk syncs. Where the WAL file cannot be opened for that, and for a
    // server database, commits stay durable when they return.
    void SyncCommitsOutside();
    // The file's WAL could not be synced: what the connection wrote since
    // its last good sync may be lost, so it is opened again.
    bool SyncFailed() const { return m_walSync && m_walSync->Failed(); }

    // The last commit made on this object (also on an earlier connection),
    // with what makes it durable.
    const HistoryCommit &LastCommit() const { return m_lastCommit; }

    // One row in a transaction of its own.
    void Insert(const THistoryRow &Row);
    // The rows in one transaction: all of them, or none and an Exception.
    void InsertAll(const QList<THistoryRow> &Rows);
    // The rows in one transaction, each on its own: the reason of every row
    // that could not be written (empty for a written row). Raises when the
    // transaction itself fails, and then none is written.
    QStringList InsertEach(const QList<THistoryRow> &Rows);
    // Deletes the trigger's rows started before the date-time Before.
    void DeleteOlder(const QString &TriggerName, double Before);

    QSqlDatabase &Database() { return m_database; }

    // The text a date-time is stored as.
    static QString DateTimeText(double DateTime);

private:
    struct FileIdentity
    {
        dev_t Device = 0;
        ino_t Inode = 0;
        bool operator==(const FileIdentity &) const = default;
    };
    static std::optional<FileIdentity> IdentityOf(const QByteArray &FileName);

    void EnsureTable();
    void Execute(const QString &Sql);
    // The first value of the statement's first row.
    QString Value(const QString &Sql);
    // Runs the statement prepared for it (SQLite) or sends it anew.
    void ExecuteKept(std::unique_ptr<QSqlQuery> &Kept, const QString &Sql);
    void InsertRow(const THistoryRow &Row);
    void Begin();
    void Commit();
    void Rollback() noexcept;

    HistoryTarget m_target;
    QString m_connectionName;
    QSqlDatabase m_database;
    std::unique_ptr<QSqlQuery> m_insert; // prepared once per connection
    // SQLite: the transaction's statements, prepared once per connection.
    std::unique_ptr<QSqlQuery> m_begin;
    std::unique_ptr<QSqlQuery> m_commit;
    QByteArray m_fileName; // SQLite: the file's path as the system takes it
    std::optional<FileIdentity> m_file;
    std::shared_ptr<WalFileSync> m_walSync; // SQLite in WAL mode
    HistoryCommit m_lastCommit;
};
