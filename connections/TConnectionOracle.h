#pragma once

#include "connections/TConnectionUni.h"

// An Oracle database, reached through ODBC; Server is the net service name
// or "host:port/service".
class TConnectionOracle : public TConnectionUni
{
    Q_OBJECT
    Q_PROPERTY(QString Server READ Server WRITE SetServer)

public:
    explicit TConnectionOracle(QObject *parent = nullptr);

    QString Server() const { return m_server; }
    void SetServer(const QString &value) { m_server = value; }

    QString ProviderName() const override { return QStringLiteral("Oracle"); }
    void Open() override;
    void GetValues(IConnectionFrame *Frame) override;
    void SetValues(IConnectionFrame *Frame) override;
    void GetInfo(QStringList &sl) override;
    QString GetSelectSQL(const QString &TableName, int Top, bool WithFields) override;
    QString GetCreateTable(const QString &TableName) override;
    QString GetParameters() override { return m_server; }
    QString ConnectionName() const override { return QStringLiteral("Oracle"); }

    // The ODBC connection string for these settings as they are used.
    static QString ConnectionString(const QString &Server, const QString &UserName,
                                    const QString &Password);
    static QString StructQuery();

protected:
    TSqlDialect SqlDialect() const override { return sdOracle; }

private:
    QString m_server;
};
