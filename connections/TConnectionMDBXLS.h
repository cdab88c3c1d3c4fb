#pragma once

#include "connections/TCustomConnectionADO.h"
#include "platform/data/LocalSqlEngine.h"

// Spreadsheet and Access files read as tables: on open every worksheet of
// the .xlsx or .xls file (named after the sheet with "$" after it, columns
// from the first row, see WorksheetTable), or every user table of the .mdb
// file, becomes a table of an in-memory SQL database (FileTables), and
// statements read them in SQLite's dialect with two habits of the files'
// own SQL kept: "[name]" encloses a name, and a statement that begins
// "SELECT TOP n" answers the first n rows. Nothing is ever written back:
// statements that change data and imports raise.
class TConnectionMDBXLS : public TCustomConnectionADO
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "ReadOnly")
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(bool ReadOnly READ ReadOnlySetting WRITE SetReadOnlySetting)

public:
    explicit TConnectionMDBXLS(QObject *parent = nullptr);
    ~TConnectionMDBXLS() override;

    QString FileName() const { return m_fileName; }
    void SetFileName(const QString &value) { m_fileName = value; }
    // The stored "ReadOnly" setting: only goes into the connection string.
    bool ReadOnlySetting() const { return m_readOnly; }
    void SetReadOnlySetting(bool value) { m_readOnly = value; }

    // From a connection of this class: FileName and ReadOnly.
    void Assign(const TConnection *Source);

    // The provider's connection string for the file, by its extension.
    QString GetConnectionString() override;
    // The file as it is opened: FileName through the template hook, read
    // as a stored path.
    QString FilePath() const;

    void SetValues(IConnectionFrame *Frame) override;
    void GetValues(IConnectionFrame *Frame) override;
    int ExecuteQuery(const QString &sql, const TPrettyParams &ParamList) override;
    int ExecuteQuery(TDataSet *q, const TPrettyParams &ParamList) override;
    TImportResult Import(TDataSet *SourceDataset, const QString &TableName, const QString &Fields,
                         const QString &KeyFields, const QString &Mode) override;
    // The sheet table's column names as the first row gave them.
    void GetFields(const QString &TableName, QStringList &sl, bool withQuote) override;
    // Nothing is written to the files.
    bool ReadOnly() const override { return true; }
    // "SELECT TOP " + Top + " * FROM [" + TableName + "]".
    QString GetSelectSQL(const QString &TableName, int Top, bool WithFields) override;
    QString QuoteBegin() const override { return QStringLiteral("["); }
    QString QuoteEnd() const override { return QStringLiteral("]"); }
    QString ConnectionName() const override;

    // A statement beginning "SELECT TOP n" as SQLite runs it: the TOP
    // clause taken out and "LIMIT n" put at the end; others unchanged.
    static QString TopAsLimit(const QString &sql);

protected:
    void OpenHandle(const QString &ConnectionString, bool LoginPrompt) override;
    void CloseHandle() override;
    const SqlDatabaseHandle *Handle() const override;
    TQueryDataSet *NewQuery(const QString &sql, QObject *Owner) const override;
    TSqlDialect SqlDialect() const override { return sdSQLite; }

private:
    QString m_fileName;
    bool m_readOnly = false;
    LocalSqlEngine m_engine;
};
