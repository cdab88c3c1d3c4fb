#pragma once

#include "connections/TConnection.h"
#include "platform/data/SqlDatabaseHandle.h"

// The embedded database kind: a database file on this machine, here an
// SQLite file. Several connections, also of other programs, may work on one
// file at once; a connection waits up to 9000 ms for another's write to end.
// Each connection has a Qt SQL connection of its own under a name no other
// uses, which its queries and tables name.
//
// The password is kept, asked for and stored as scripts expect, but SQLite
// has no password: it protects nothing. With SavePassword off every open asks
// for it (where a user can be asked; elsewhere the open goes on without),
// and the script stores no password at all.
class TConnectionABS : public TConnection
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "SavePassword")
    Q_PROPERTY(QString DatabaseName READ DatabaseName WRITE SetDatabaseName)
    Q_PROPERTY(QString Password READ StoredPassword WRITE SetStoredPassword)
    Q_PROPERTY(bool SavePassword READ SavePassword WRITE SetSavePassword)

public:
    explicit TConnectionABS(QObject *parent = nullptr);
    ~TConnectionABS() override;

    QString DatabaseName() const { return m_databaseName; }
    void SetDatabaseName(const QString &value) { m_databaseName = value; }
    QString Password() const { return m_password; }
    void SetPassword(const QString &value) { m_password = value; }
    bool SavePassword() const { return m_savePassword; }
    void SetSavePassword(bool value) { m_savePassword = value; }
    // The stored form of the password; empty when it is not to be saved.
    QString StoredPassword() const;
    void SetStoredPassword(const QString &value);

    // File name, password (plain) and SavePassword of a connection of this
    // class; another class raises.
    void Assign(const TConnection *Source);

    void SetValues(IConnectionFrame *Frame) override;
    void GetValues(IConnectionFrame *Frame) override;
    // Fails before anything opens when the file is missing or is not an
    // SQLite database.
    void Open() override;
    void Close() override;
    bool GetActive() const override { return m_handle.isOpen(); }
    void GetTables(QStringList &sl, bool withQuote) override;
    // Any error leaves sl as it was.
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
    TDataSet *OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter) override;
    bool SupportsSQL() const override { return true; }
    bool SupportsTable() const override { return true; }
    bool SupportsFilter() const override { return true; }
    bool SupportsTransaction() const override { return true; }
    TImportResult Import(TDataSet *SourceDataset, const QString &TableName, const QString &Fields,
                         const QString &KeyFields, const QString &Mode) override;
    QString GetParameters() override { return m_databaseName; }
    QString ConnectionName() const override { return QStringLiteral("AbsoluteDatabase"); }

    const SqlDatabaseHandle &Handle() const { return m_handle; }

protected:
    TSqlDialect SqlDialect() const override { return sdSQLite; }

private:
    void AskPassword();

    SqlDatabaseHandle m_handle{QStringLiteral("QSQLITE")};
    QString m_databaseName;
    QString m_password;
    bool m_savePassword = false;
    bool m_inTransaction = false;
};
