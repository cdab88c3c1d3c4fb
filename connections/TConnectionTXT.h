#pragma once

#include "connections/TConnection.h"
#include "connections/TTxtTables.h"
#include "platform/data/LocalSqlEngine.h"

#include <memory>

class TxtTableSync;

// A folder of text files used like a database: each table is one file of
// the folder, read as a text dataset. On open every table's dataset is
// copied into a table of an in-memory SQL engine (SQLite's dialect, names
// in square brackets), statements run there, and what they change is
// written back to the files (TxtTableSync). The datasets stay with their
// tables between opens.
//
// It answers ReadOnly although statements write the files: the answer
// tells callers not to offer the kind as a target of imports and edits.
// Lookups and column filters are the base's wrapped statements.
class TConnectionTXT : public TConnection
{
    Q_OBJECT
    Q_PROPERTY(QString Database READ Database WRITE SetDatabase)
    Q_PROPERTY(TTxtTables *Tables READ Tables)

public:
    explicit TConnectionTXT(QObject *parent = nullptr);
    ~TConnectionTXT() override;

    QString Database() const { return m_database; }
    void SetDatabase(const QString &Value) { m_database = Value; }
    TTxtTables *Tables() const { return m_tables; }
    // Database and copies of the tables of another text-file connection;
    // an open connection is closed first.
    void Assign(const TConnection *Source);
    // The settings frame's copy of the connection, taken back whole or
    // filled from this one.
    void SetValues(IConnectionFrame *Frame) override;
    void GetValues(IConnectionFrame *Frame) override;

    void Open() override;
    void Close() override;
    bool GetActive() const override { return m_engine.IsOpen(); }
    void GetTables(QStringList &sl, bool withQuote) override;
    void GetFields(const QString &TableName, QStringList &sl, bool withQuote) override;
    void ProcessParameters(const QString &, TPrettyParams &) override {}
    void GetInfo(QStringList &sl) override;
    TDataSet *OpenQuery(QObject *AOwner, const QString &sql, const TPrettyParams &ParamList,
                        bool UniDirectional) override;
    int ExecuteQuery(const QString &sql, const TPrettyParams &ParamList) override;
    int ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList) override;
    // The table's text dataset, not opened, filtered by Filter (the record
    // filter language, not SQL) when it is not empty.
    TDataSet *OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter) override;
    bool SupportsSQL() const override { return true; }
    bool SupportsTable() const override { return true; }
    bool SupportsFilter() const override { return true; }
    bool SupportsTransaction() const override { return false; }
    bool ReadOnly() const override { return true; }
    QString GetParameters() override { return m_database; }
    QString GetSelectSQL(const QString &TableName, int Top, bool WithFields) override;
    QString QuoteBegin() const override { return QStringLiteral("["); }
    QString QuoteEnd() const override { return QStringLiteral("]"); }
    QString ConnectionName() const override;
    bool ThreadReady() const override { return false; }

    // The folder as it is used: Database through the template hook, read
    // as a stored path, with a trailing delimiter.
    QString Folder() const;

protected:
    TSqlDialect SqlDialect() const override { return sdSQLite; }

private:
    void OpenTables();
    int Executed(int Rows);

    QString m_database;
    TTxtTables *m_tables;
    LocalSqlEngine m_engine;
    std::unique_ptr<TxtTableSync> m_sync;
};
