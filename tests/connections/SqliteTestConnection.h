#pragma once

// A minimal connection kind over a SQLite file, so the connection base can
// be tested against a real database. It shows the pattern of a kind's
// secret setting: plain in memory, the stored form in the published
// property that scripts keep.

#include "connections/TConnection.h"
#include "platform/data/SqlDatabaseHandle.h"
#include "platform/streaming/Component.h"

class TSqliteTestConnection : public TConnection
{
    Q_OBJECT
    Q_PROPERTY(QString Database READ Database WRITE SetDatabase)
    Q_PROPERTY(QString Password READ StoredPassword WRITE SetStoredPassword)

public:
    explicit TSqliteTestConnection(QObject *parent = nullptr);
    ~TSqliteTestConnection() override;

    QString Database() const { return m_database; }
    void SetDatabase(const QString &value) { m_database = value; }
    QString Password() const { return m_password; }
    void SetPassword(const QString &value) { m_password = value; }
    QString StoredPassword() const;
    void SetStoredPassword(const QString &value);

    const SqlDatabaseHandle &Handle() const { return m_handle; }
    int OpenCount = 0;

    void Open() override;
    void Close() override;
    bool GetActive() const override { return m_handle.isOpen(); }
    void GetTables(QStringList &sl, bool withQuote) override;
    void GetFields(const QString &TableName, QStringList &sl, bool withQuote) override;
    void GetInfo(QStringList &sl) override;
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override { return m_inTransaction; }
    TDataSet *OpenQuery(QObject *AOwner, const QString &sql, const TPrettyParams &ParamList,
                        bool UniDirectional) override;
    int ExecuteQuery(const QString &sql, const TPrettyParams &ParamList) override;
    int ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList) override;
    bool SupportsSQL() const override { return true; }
    bool SupportsTable() const override { return false; }
    bool SupportsFilter() const override { return true; }
    bool SupportsTransaction() const override { return true; }
    TImportResult Import(TDataSet *SourceDataset, const QString &TableName, const QString &Fields,
                         const QString &KeyFields, const QString &Mode) override;
    QString GetParameters() override { return m_database; }
    QString ConnectionName() const override { return QStringLiteral("SQLite test"); }

protected:
    TSqlDialect SqlDialect() const override { return sdSQLite; }

private:
    QString m_database;
    QString m_password;
    SqlDatabaseHandle m_handle{QStringLiteral("QSQLITE")};
    bool m_inTransaction = false;
};

// A kind with brackets, as the SQL Server and file kinds quote.
class TBracketTestConnection : public TSqliteTestConnection
{
    Q_OBJECT

public:
    using TSqliteTestConnection::TSqliteTestConnection;
    QString QuoteBegin() const override { return QStringLiteral("["); }
    QString QuoteEnd() const override { return QStringLiteral("]"); }
};

// A kind with backquotes, as the MySQL kind quotes.
class TBackquoteTestConnection : public TSqliteTestConnection
{
    Q_OBJECT

public:
    using TSqliteTestConnection::TSqliteTestConnection;
    QString QuoteBegin() const override { return QStringLiteral("`"); }
    QString QuoteEnd() const override { return QStringLiteral("`"); }
};

// What a script database is to its connection: the holder that writes the
// connection's settings nested in its own block.
class TTestDatabaseHolder : public TComponent
{
    Q_OBJECT
    Q_PROPERTY(TSqliteTestConnection *Connection READ Connection)

public:
    explicit TTestDatabaseHolder(QObject *parent = nullptr);
    TSqliteTestConnection *Connection() const { return m_connection; }

private:
    TSqliteTestConnection *m_connection;
};
