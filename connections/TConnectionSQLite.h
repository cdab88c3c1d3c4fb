#pragma once

#include "connections/TConnectionUni.h"

// A SQLite database file. Several connections, also of other programs, may
// work on one file: each session with a cache of its own, uncommitted reads
// asked for and a busy time-out of 9000 ms. No user name, password or login.
class TConnectionSQLite : public TConnectionUni
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "ForceCreate")
    Q_PROPERTY(QString Database READ Database WRITE SetDatabase)
    Q_PROPERTY(bool ForceCreate READ ForceCreate WRITE SetForceCreate)
    Q_PROPERTY(QString DatabaseName READ Database WRITE SetDatabase STORED false)

public:
    explicit TConnectionSQLite(QObject *parent = nullptr);

    QString Database() const { return m_database; }
    void SetDatabase(const QString &value) { m_database = value; }
    bool ForceCreate() const { return m_forceCreate; }
    void SetForceCreate(bool value) { m_forceCreate = value; }

    QString ProviderName() const override { return QStringLiteral("SQLite"); }
    // Only the file and ForceCreate: SQLite has no user or password.
    void Assign(const TConnection *Source) override;
    void PrepareDataset(TQueryDataSet *dataset) override;
    void Open() override;
    void GetValues(IConnectionFrame *Frame) override;
    void SetValues(IConnectionFrame *Frame) override;
    void GetInfo(QStringList &sl) override;
    QString GetSelectSQL(const QString &TableName, int Top, bool WithFields) override;
    QString GetCreateTable(const QString &TableName) override;
    QString GetParameters() override { return m_database; }
    QString ConnectionName() const override { return QStringLiteral("SQLite"); }

protected:
    // The file's device and inode: a file deleted or replaced since gets a
    // session of its own. A database in memory (or a file not there yet)
    // has none, so its session is never kept: a new one starts empty.
    QString SessionIdentity() const override;
    void ResetSession() override;

private:
    QString m_database;
    bool m_forceCreate = false;
};
