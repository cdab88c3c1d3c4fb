#pragma once

#include "connections/TConnection.h"
#include "connections/TXmlTables.h"
#include "platform/data/LocalSqlEngine.h"

// XML files of one folder used like a read-only database: each table names
// a file, the node that holds its records and the columns. Every open reads
// each file again into a table of an in-memory SQL engine (SQLite's
// dialect, names in square brackets) under the file's name without
// extension, so the tables are snapshots of the files at the time of
// opening; statements join and filter them there. Column filters bind
// text values unchanged ("*" is no wildcard) and lookups are the base's
// wrapped statements.
class TConnectionXML : public TConnection
{
    Q_OBJECT
    Q_PROPERTY(QString Database READ Database WRITE SetDatabase)
    Q_PROPERTY(TXmlTables *Tables READ Tables)

public:
    explicit TConnectionXML(QObject *parent = nullptr);
    ~TConnectionXML() override;

    QString Database() const { return m_database; }
    void SetDatabase(const QString &Value) { m_database = Value; }
    TXmlTables *Tables() const { return m_tables; }
    // Database and copies of the tables of another XML-file connection.
    void Assign(const TConnection *Source);

    // The frame's copy of the connection comes back whole; its folder box
    // is not read.
    void SetValues(IConnectionFrame *Frame) override;
    void GetValues(IConnectionFrame *Frame) override;
    void Open() override;
    void Close() override;
    bool GetActive() const override { return m_engine.IsOpen(); }
    // Each table's name without folder and extension.
    void GetTables(QStringList &sl, bool withQuote) override;
    // The columns of "SELECT * FROM" the table on the open connection.
    void GetFields(const QString &TableName, QStringList &sl, bool withQuote) override;
    void ProcessParameters(const QString &, TPrettyParams &) override {}
    void GetInfo(QStringList &sl) override;
    TDataSet *OpenQuery(QObject *AOwner, const QString &sql, const TPrettyParams &ParamList,
                        bool UniDirectional) override;
    // Runs nothing: the files are never written.
    int ExecuteQuery(const QString &, const TPrettyParams &) override { return -1; }
    int ExecuteQuery(TDataSet *, const TPrettyParams &) override { return -1; }
    // "SELECT * FROM" the table, with a second line "WHERE " + Filter (an
    // SQL condition) when Filter is not empty.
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
    Variant FilterTextValue(const Variant &Value, bool Like) const override;

private:
    void LoadTable(const TXmlTable &Table);

    QString m_database;
    TXmlTables *m_tables;
    LocalSqlEngine m_engine;
};
