/*
 * Holds the server, port and database of a MySQL connection and overrides the steps of
 * TConnectionUni that differ for this server. The setters only store a value, so a change takes
 * effect when Open next reads it. The properties expose the same three members for reading and
 * writing by name, with the two older names sharing the accessors of the current ones.
 */
#pragma once

#include "connections/TConnectionUni.h"

// A MySQL or MariaDB database on a server. Older scripts name the server
// "Host" and the database "DatabaseName"; both still read.
class TConnectionMySQL : public TConnectionUni
{
    Q_OBJECT
    Q_PROPERTY(QString Server READ Server WRITE SetServer)
    Q_PROPERTY(int Port READ Port WRITE SetPort)
    Q_PROPERTY(QString Database READ Database WRITE SetDatabase)
    Q_PROPERTY(QString DatabaseName READ Database WRITE SetDatabase STORED false)
    Q_PROPERTY(QString Host READ Server WRITE SetServer STORED false)

public:
    explicit TConnectionMySQL(QObject *parent = nullptr);

    QString Server() const { return m_server; }
    void SetServer(const QString &value) { m_server = value; }
    int Port() const { return m_port; }
    void SetPort(int value) { m_port = value; }
    QString Database() const { return m_database; }
    void SetDatabase(const QString &value) { m_database = value; }

    QString ProviderName() const override { return QStringLiteral("MySQL"); }
    void Open() override;
    void GetValues(IConnectionFrame *Frame) override;
    void SetValues(IConnectionFrame *Frame) override;
    QStringList GetDatabaseNames() override;
    void GetInfo(QStringList &sl) override;
    QString GetSelectSQL(const QString &TableName, int Top, bool WithFields) override;
    QString GetCreateTable(const QString &TableName) override;
    // Database "shop" on server "db1" gives "shop on db1", from the stored settings.
    QString GetParameters() override { return m_database + QStringLiteral(" on ") + m_server; }
    // MySQL quotes identifiers with a backtick on both sides, so QuoteBegin and QuoteEnd must stay
    // the same.
    QString QuoteBegin() const override { return QStringLiteral("`"); }
    QString QuoteEnd() const override { return QStringLiteral("`"); }
    QString ConnectionName() const override { return QStringLiteral("MySQL"); }

private:
    QString m_server;
    // The standard MySQL port, used until a script or the frame sets another.
    int m_port = 3306;
    QString m_database;
};
