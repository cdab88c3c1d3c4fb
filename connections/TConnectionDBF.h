#pragma once

#include "connections/TConnection.h"

// A folder of dBASE tables treated as a database: every ".dbf" file
// directly in the folder (extension in any letter case) is a table named
// after the file without its extension, opened as a TDBFTable. Tables and
// record filters, no SQL, no transactions; it never writes, so the tables
// it hands out are read-only.
class TConnectionDBF : public TConnection
{
    Q_OBJECT
    Q_PROPERTY(QString Database READ Database WRITE SetDatabase)

public:
    explicit TConnectionDBF(QObject *parent = nullptr);

    // The folder, as stored.
    QString Database() const { return m_database; }
    void SetDatabase(const QString &value) { m_database = value; }

    // From a DBF connection: Database, with a trailing path delimiter.
    void Assign(const TConnection *Source);

    void SetValues(IConnectionFrame *Frame) override;
    void GetValues(IConnectionFrame *Frame) override;
    // Raises "<folder> doesn't exists." for a missing folder; holds nothing.
    void Open() override;
    void Close() override {}
    bool GetActive() const override;
    void GetTables(QStringList &sl, bool withQuote) override;
    void GetFields(const QString &TableName, QStringList &sl, bool withQuote) override;
    void ProcessParameters(const QString &, TPrettyParams &) override {}
    void ApplyFilter(TDataSet *, const QString &, const TPrettyParams &,
                     const TConnectionFilterItems &) override
    {}
    void ApplyParameters(TDataSet *, const TPrettyParams &) override {}
    Variant Find(const QString &, const QString &, const QString &, const TPrettyParams &) override
    {
        return Variant();
    }
    void GetInfo(QStringList &sl) override;
    // A read-only TDBFTable on the table's file, owned by AOwner, filtered
    // by Filter (record filter language) when it is not empty; not opened.
    TDataSet *OpenTable(QObject *AOwner, const QString &TableName, const QString &Filter) override;
    bool SupportsSQL() const override { return false; }
    bool SupportsTable() const override { return true; }
    bool SupportsFilter() const override { return true; }
    bool SupportsTransaction() const override { return false; }
    bool SupportsGetStruct() const override { return false; }
    bool ReadOnly() const override { return true; }
    bool ThreadReady() const override { return false; }
    QString GetParameters() override { return m_database; }
    QString ConnectionName() const override;

    // The folder as it is used: Database through the template hook, read as
    // a stored path, with a trailing delimiter.
    QString Folder() const;

private:
    QString TablePath(const QString &TableName) const;

    QString m_database;
};

// The folder with a trailing delimiter: "/" added unless it already ends
// in "/" or "\" (stored Windows folders keep theirs).
QString WithTrailingPathDelimiter(const QString &Folder);
