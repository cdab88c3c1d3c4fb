#pragma once

#include "connections/TConnectionUni.h"

// A PostgreSQL database on a server; Schema, when set, is the schema names
// are looked up in first.
class TConnectionPostgre : public TConnectionUni
{
    Q_OBJECT
    Q_PROPERTY(QString Server READ Server WRITE SetServer)
    Q_PROPERTY(int Port READ Port WRITE SetPort)
    Q_PROPERTY(QString Database READ Database WRITE SetDatabase)
    Q_PROPERTY(QString Schema READ Schema WRITE SetSchema)

public:
    explicit TConnectionPostgre(QObject *parent = nullptr);

    QString Server() const { return m_server; }
    void SetServer(const QString &value) { m_server = value; }
    int Port() const { return m_port; }
    void SetPort(int value) { m_port = value; }
    QString Database() const { return m_database; }
    void SetDatabase(const QString &value) { m_database = value; }
    QString Schema() const { return m_schema; }
    void SetSchema(const QString &value) { m_schema = value; }

    QString ProviderName() const override { return QStringLiteral("PostgreSQL"); }
    void Open() override;
    void GetValues(IConnectionFrame *Frame) override;
    void SetValues(IConnectionFrame *Frame) override;
    QStringList GetDatabaseNames() override;
    void GetInfo(QStringList &sl) override;
    QString GetSelectSQL(const QString &TableName, int Top, bool WithFields) override;
    QString GetCreateTable(const QString &TableName) override;
    QString GetParameters() override { return m_database + QStringLiteral(" on ") + m_server; }
    QString ConnectionName() const override { return QStringLiteral("PostgreSQL"); }

    // The catalogue query of GetCreateTable (table name bound as :name).
    static QString StructQuery();

protected:
    // Sessions are told apart by the settings alone.
    QString SessionIdentity() const override { return QStringLiteral("server"); }
    void PrepareToKeepSession() override;
    void ResetSession() override;
    // A kept session may have lost its server since (a restart): one short
    // statement tells.
    bool KeptSessionWorks() override;

private:
    QString m_server;
    int m_port = 5432;
    QString m_database;
    QString m_schema;
};
