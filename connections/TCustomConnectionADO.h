#pragma once

#include "connections/TConnection.h"

class SqlDatabaseHandle;
class TQueryDataSet;

// The kinds that are reached through a connection string: the string is
// built (or stored) by the kind, and the connection works on one SQL
// handle that a derived kind opens from it. Queries, tables, parameters,
// transactions, table and column lists all go through that handle.
class TCustomConnectionADO : public TConnection
{
    Q_OBJECT

public:
    explicit TCustomConnectionADO(QObject *parent = nullptr);
    ~TCustomConnectionADO() override;

    // The connection string used to open: the stored one through the
    // template hook.
    virtual QString GetConnectionString();
    // The stored connection string as the user wrote it (empty for kinds
    // that build theirs).
    QString StoredConnectionText() const { return m_connectionString; }

    // True unless the item "Persist Security Info" of the connection string
    // is "True" (letter case ignored): the platform then asks for the login.
    static bool LoginPromptWanted(const QString &ConnectionString);
    // The value of an item of a connection string ("name=value;..."), names
    // compared without regard to case; empty when it is missing.
    static QString ConnectionStringItem(const QString &ConnectionString, const QString &Name);
    // The connection string with the value of every Password or Pwd item
    // replaced by a mask.
    static QString MaskPasswords(const QString &ConnectionString);

    void Open() override;
    void Close() override;
    bool GetActive() const override;
    void StartTransaction() override;
    void Commit() override;
    void Rollback() override;
    bool InTransaction() const override { return m_inTransaction; }
    // The handle's tables; withQuote has no effect.
    void GetTables(QStringList &sl, bool withQuote) override;
    // The table's column names, never enclosed.
    void GetFields(const QString &TableName, QStringList &sl, bool withQuote) override;
    void ProcessParameters(const QString &sql, TPrettyParams &ParamList) override;
    TDataSet *OpenQuery(QObject *AOwner, const QString &sql, const TPrettyParams &ParamList,
                        bool UniDirectional) override;
    int ExecuteQuery(const QString &sql, const TPrettyParams &ParamList) override;
    int ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList) override;
    // "SELECT * FROM [table]", with a second line "WHERE " + Filter (an SQL
    // condition) when Filter is not empty.
    TDataSet *OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter) override;
    // "Connection string:" and the stored string with passwords masked.
    void GetInfo(QStringList &sl) override;
    // Provider, Data Source and Initial Catalog of the stored string, each
    // with a value, as "name value" joined by ", ".
    QString GetParameters() override;
    bool SupportsSQL() const override { return true; }
    bool SupportsTable() const override { return true; }
    bool SupportsFilter() const override { return true; }
    bool SupportsTransaction() const override { return true; }

protected:
    // Opens the handle from the connection string; LoginPrompt tells
    // whether the platform should ask for the login first.
    virtual void OpenHandle(const QString &ConnectionString, bool LoginPrompt) = 0;
    virtual void CloseHandle() = 0;
    // The handle while it is open; null when closed.
    virtual const SqlDatabaseHandle *Handle() const = 0;
    // A query on the handle with the statement set, not opened.
    virtual TQueryDataSet *NewQuery(const QString &sql, QObject *Owner) const;

    // The stored connection string (empty for kinds that build theirs).
    QString m_connectionString;

private:
    const SqlDatabaseHandle &OpenHandleOrRaise() const;

    bool m_inTransaction = false;
};
