#pragma once

#include "connections/TConnection.h"
#include "platform/data/SqlDatabaseHandle.h"

class QSqlQuery;
class TQueryDataSet;

// The shared body of the database-server kinds (SQL Server, PostgreSQL,
// MySQL, SQLite, Oracle, InterBase/Firebird): one Qt SQL connection through
// the kind's driver, the user name and password, queries, tables,
// transactions, import and the structure query. A kind adds its settings,
// the way it opens, its quote characters and its top-n select text.
//
// The password is plain in memory; the published Password is its stored
// form, so only the script text carries that. It never appears in GetInfo
// or in an error text of the connection: a driver that echoes it has it
// replaced by a mask.
class TConnectionUni : public TConnection
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "SavePassword")
    Q_PROPERTY(bool SavePassword READ SavePassword WRITE SetSavePassword)
    Q_PROPERTY(QString UserName READ UserName WRITE SetUserName)
    Q_PROPERTY(QString Password READ StoredPassword WRITE SetStoredPassword)

public:
    ~TConnectionUni() override;

    bool SavePassword() const { return m_savePassword; }
    void SetSavePassword(bool value) { m_savePassword = value; }
    QString UserName() const { return m_userName; }
    void SetUserName(const QString &value) { m_userName = value; }
    QString Password() const { return m_password; }
    void SetPassword(const QString &value) { m_password = value; }
    QString StoredPassword() const;
    void SetStoredPassword(const QString &value);

    // The name of the kind's provider ("SQLite", "PostgreSQL", ...).
    virtual QString ProviderName() const = 0;
    // Called for every query OpenQuery builds, before its parameters are
    // applied.
    virtual void PrepareDataset(TQueryDataSet *) {}

    // Copies every setting from a connection of the same class, the
    // password as its plain value; a connection of another class raises.
    virtual void Assign(const TConnection *Source);

    // The user name, password and save-password boxes of the settings
    // frame; kinds add their own settings.
    void GetValues(IConnectionFrame *Frame) override;
    void SetValues(IConnectionFrame *Frame) override;
    // The names of the databases on the server, for the settings frame's
    // database list (an open connection); empty where a kind has none.
    virtual QStringList GetDatabaseNames() { return QStringList(); }

    void Close() override;
    // Keeps the open session in the thread's connection pool when the kind
    // can clear it (SessionIdentity) and the clearing works; otherwise
    // closes. A session opened with a password typed at a login prompt is
    // never kept.
    void CloseAfterRun() override;
    bool GetActive() const override { return m_handle.isOpen(); }
    void GetTables(QStringList &sl, bool withQuote) override;
    void GetFields(const QString &TableName, QStringList &sl, bool withQuote) override;
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override { return m_inTransaction; }
    TDataSet *OpenQuery(QObject *AOwner, const QString &sql, const TPrettyParams &ParamList,
                        bool UniDirectional) override;
    int ExecuteQuery(const QString &sql, const TPrettyParams &ParamList) override;
    int ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList) override;
    TDataSet *OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter) override;
    bool SupportsSQL() const override { return true; }
    bool SupportsTable() const override { return true; }
    bool SupportsFilter() const override { return true; }
    bool SupportsTransaction() const override { return true; }
    bool SupportsGetStruct() const override { return true; }
    TImportResult Import(TDataSet *SourceDataset, const QString &TableName, const QString &Fields,
                         const QString &KeyFields, const QString &Mode) override;
    // Kinds with quote characters quote a qualified name part by part,
    // keeping parts that are quoted already.
    QString GetTableNameForSql(const QString &TableName) override;

    const SqlDatabaseHandle &Handle() const { return m_handle; }

    // The number in a settings frame's text box; raises EConvertError for
    // a text that is no integer.
    static int FrameInteger(IConnectionFrame *Frame, const QString &Setting);
    // The names a query on the open connection answers in its first column.
    QStringList FirstColumn(const QString &sql);

    // The text with every occurrence of the secret replaced by a mask.
    static QString WithoutSecret(const QString &text, const QString &secret);

protected:
    TConnectionUni(const QString &driverName, QObject *parent);

    // The user name and password to connect with: the settings through
    // OnModifyString, or, when Login is set and the password is not saved,
    // what the user types into the login dialog (the silent abort when
    // cancelled; an error naming the database where nobody can be asked).
    struct Credentials
    {
        QString UserName;
        QString Password;
    };
    Credentials LoginCredentials(bool Login);
    // Opens the Qt connection; a failure raises the driver's message with
    // the secret masked. Where sessions are kept, a session that an earlier
    // run on this thread left with the same class, settings and identity is
    // taken instead of a new one; the kind's Open then goes on as after a new
    // session (its session statements run again). True when a kept session
    // was taken.
    bool Connect(const SqlDatabaseHandle::Configure &configure, const QString &secret);
    // What tells this connection's sessions apart besides its class and
    // settings (a database file's identity), for keeping sessions between
    // runs; empty when no session of it may be kept. Kinds that cannot clear
    // what a run leaves in a session keep this default.
    virtual QString SessionIdentity() const { return QString(); }
    // Clears what a run left in the open session (a transaction, temporary
    // tables ...) before it is kept; raises when it cannot, and the session
    // is then closed.
    virtual void ResetSession();
    // Called after Connect opened a new session that may be kept: the kind
    // notes what it needs to clear the session later. A failure keeps the
    // session from being kept.
    virtual void PrepareToKeepSession() {}
    // Whether a kept session taken by Connect still answers; one that does
    // not is closed and a new one opened.
    virtual bool KeptSessionWorks() { return true; }
    SqlDatabaseHandle &SessionHandle() { return m_handle; }
    // Runs a statement on the open connection (session settings).
    void RunStatement(const QString &sql);

    TSqlDialect SqlDialect() const override { return m_handle.dialect(); }
    // Copies the kind's own stored settings (those declared after the
    // user name and password).
    void AssignKindSettings(const TConnection *Source);
    // The name as it goes into a statement the connection writes itself.
    QString SqlTableName(const QString &TableName) const;

    // The structure answer built from a query with the bound parameter
    // "name": "CREATE TABLE name(" and one line per row, or "Unable to
    // retrieve struct" when the query finds no row.
    using RowText = std::function<QString(const QSqlQuery &row)>;
    QString StructFromRows(const QString &TableName, const QString &sql, const QString &boundName,
                           const RowText &column, const RowText &type);
    // The first column of the first row of a query with the bound parameter
    // "name", or "Unable to retrieve struct".
    QString StructFromValue(const QString &sql, const QString &boundName);

private:
    QSqlQuery Query(const QString &sql, const QString &boundName);
    // The key of the session in the thread's pool; empty when it is not to
    // be kept.
    QString KeptSessionKey() const;
    bool TakeKeptSession();
    void OpenSession(const SqlDatabaseHandle::Configure &configure, const QString &secret);
    // The database a login is for, as the settings name it: the kind's
    // "Database", or its "Server" where the server names the database.
    QString LoginDatabaseName() const;

    SqlDatabaseHandle m_handle;
    bool m_savePassword = false;
    QString m_userName;
    QString m_password;
    bool m_inTransaction = false;
    bool m_loginTyped = false;
    // Set while the open session may be kept at the end of the run.
    QString m_sessionKey;
};
