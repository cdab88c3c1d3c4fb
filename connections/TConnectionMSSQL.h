#pragma once

#include "connections/TConnectionUni.h"

// A SQL Server database, reached through ODBC (the FreeTDS driver), with
// the server's own user names or the operating system's sign-in.
class TConnectionMSSQL : public TConnectionUni
{
    Q_OBJECT
    Q_CLASSINFO("AlwaysStored", "Authentication")
    Q_PROPERTY(QString Server READ Server WRITE SetServer)
    Q_PROPERTY(TMSAuthentication Authentication READ Authentication WRITE SetAuthentication)
    Q_PROPERTY(QString Database READ Database WRITE SetDatabase)

public:
    enum TMSAuthentication { auServer, auWindows };
    Q_ENUM(TMSAuthentication)

    explicit TConnectionMSSQL(QObject *parent = nullptr);

    QString Server() const { return m_server; }
    void SetServer(const QString &value) { m_server = value; }
    TMSAuthentication Authentication() const { return m_authentication; }
    void SetAuthentication(TMSAuthentication value) { m_authentication = value; }
    QString Database() const { return m_database; }
    void SetDatabase(const QString &value) { m_database = value; }

    QString ProviderName() const override { return QStringLiteral("SQL Server"); }
    void Open() override;
    void GetValues(IConnectionFrame *Frame) override;
    void SetValues(IConnectionFrame *Frame) override;
    QStringList GetDatabaseNames() override;
    void GetInfo(QStringList &sl) override;
    QString GetSelectSQL(const QString &TableName, int Top, bool WithFields) override;
    QString GetCreateTable(const QString &TableName) override;
    QString GetParameters() override { return m_database + QStringLiteral(" on ") + m_server; }
    QString QuoteBegin() const override { return QStringLiteral("["); }
    QString QuoteEnd() const override { return QStringLiteral("]"); }
    QString ConnectionName() const override { return QStringLiteral("MSSQL"); }

    // The ODBC connection string for these settings as they are used.
    static QString ConnectionString(const QString &Server, const QString &Database,
                                    TMSAuthentication Authentication, const QString &UserName,
                                    const QString &Password);
    // The table name the structure query looks up: the part after the
    // first ".", without its brackets.
    static QString StructTableName(const QString &TableName);

protected:
    TSqlDialect SqlDialect() const override { return sdMSSQL; }

private:
    QString m_server;
    TMSAuthentication m_authentication = auServer;
    QString m_database;
};
