#pragma once

#include "connections/TConnection.h"
#include "connections/TLocalTables.h"
#include "platform/data/LocalSqlEngine.h"

// Tables that live in memory while the script runs: the script keeps each
// table's name and columns; every open creates them empty in an in-memory
// SQL database of this connection, statements read and change them, and
// the close drops them with their rows. Nothing is written to disk.
//
// Operations it does not provide (its kind answers that it supports SQL and
// filters, so callers use them): the column filters, lookups and running a
// prepared query work as for every query kind; it describes no settings.
class TConnectionLocal : public TConnection
{
    Q_OBJECT
    Q_PROPERTY(TLocalTables *Tables READ Tables)

public:
    explicit TConnectionLocal(QObject *parent = nullptr);
    ~TConnectionLocal() override;

    TLocalTables *Tables() const { return m_tables; }
    // A copy of Source's tables; a connection of another class raises.
    void Assign(const TConnection *Source);

    void SetValues(IConnectionFrame *Frame) override;
    void GetValues(IConnectionFrame *Frame) override;
    void Open() override;
    void Close() override;
    bool GetActive() const override { return m_engine.IsOpen(); }
    void GetTables(QStringList &sl, bool withQuote) override;
    // The table's column names, each in "[" and "]" with withQuote; nothing
    // for an unknown table.
    void GetFields(const QString &TableName, QStringList &sl, bool withQuote) override;
    void ProcessParameters(const QString &, TPrettyParams &) override {}
    void GetInfo(QStringList &) override {}
    QString GetParameters() override { return QString(); }
    TDataSet *OpenQuery(QObject *AOwner, const QString &sql, const TPrettyParams &ParamList,
                        bool UniDirectional) override;
    int ExecuteQuery(const QString &sql, const TPrettyParams &ParamList) override;
    int ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList) override;
    // "SELECT * FROM" the table, with a second line "WHERE " + Filter (an
    // SQL condition) when Filter is not empty.
    TDataSet *OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter) override;
    bool SupportsSQL() const override { return true; }
    bool SupportsTable() const override { return true; }
    bool SupportsFilter() const override { return true; }
    bool SupportsTransaction() const override { return false; }
    QString ConnectionName() const override { return QStringLiteral("Local database"); }

    // The in-memory database while the connection is open.
    const LocalSqlEngine &Engine() const { return m_engine; }

protected:
    TSqlDialect SqlDialect() const override { return sdSQLite; }

private:
    TLocalTables *m_tables;
    LocalSqlEngine m_engine;
};
