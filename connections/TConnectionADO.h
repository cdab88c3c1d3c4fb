#pragma once

#include "connections/TCustomConnectionADO.h"
#include "platform/data/LocalSqlEngine.h"
#include "platform/data/SqlDatabaseHandle.h"

// A free connection string: an ODBC string opened through unixODBC, or a
// string written for an OLE DB provider, translated as AdoConnectionTarget
// says (spreadsheet and Access files are then read into the in-memory
// engine, read-only). The string may hold a password, so the script
// carries its stored form.
//
// Where a user can be asked (the designer, the console) and the string's
// "Persist Security Info" is not True, the login prompt shows the string's
// user name and password and the typed ones replace them; Cancel fails the
// open. Programs without a user (the server) open the string as it is.
class TConnectionADO : public TCustomConnectionADO
{
    Q_OBJECT
    Q_PROPERTY(QString ConnectionString READ StoredConnectionString WRITE SetStoredConnectionString)

public:
    explicit TConnectionADO(QObject *parent = nullptr);
    ~TConnectionADO() override;

    QString ConnectionString() const { return m_connectionString; }
    void SetConnectionString(const QString &value) { m_connectionString = value; }
    QString StoredConnectionString() const;
    void SetStoredConnectionString(const QString &value);

    // From any kind of this family: its connection string.
    void Assign(const TConnection *Source);

    void SetValues(IConnectionFrame *Frame) override;
    void GetValues(IConnectionFrame *Frame) override;
    void GetTables(QStringList &sl, bool withQuote) override;
    // A query on the table (its name quoted by the driver) with Filter as
    // its condition.
    TDataSet *OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter) override;
    int ExecuteQuery(const QString &sql, const TPrettyParams &ParamList) override;
    int ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList) override;
    TImportResult Import(TDataSet *SourceDataset, const QString &TableName, const QString &Fields,
                         const QString &KeyFields, const QString &Mode) override;
    QString ConnectionName() const override;

protected:
    void OpenHandle(const QString &ConnectionString, bool LoginPrompt) override;
    void CloseHandle() override;
    const SqlDatabaseHandle *Handle() const override;
    TQueryDataSet *NewQuery(const QString &sql, QObject *Owner) const override;
    TSqlDialect SqlDialect() const override;

private:
    void OpenOdbc(class AdoConnectionTarget &Target, bool LoginPrompt);
    void OpenFile(const QString &FileName, const QString &Shown);
    bool ReadsFile() const { return m_engine.IsOpen(); }
    void RaiseWhenFile() const;

    SqlDatabaseHandle m_odbc;
    LocalSqlEngine m_engine;
    TSqlDialect m_dialect = sdStandard;
};
