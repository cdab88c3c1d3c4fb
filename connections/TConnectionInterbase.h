#pragma once

#include "connections/TConnectionUni.h"

// An InterBase/Firebird database file, on the server Server or, with no
// server, opened by the embedded engine of the client library.
class TConnectionInterbase : public TConnectionUni
{
    Q_OBJECT
    Q_PROPERTY(QString Server READ Server WRITE SetServer)
    Q_PROPERTY(QString Database READ Database WRITE SetDatabase)

public:
    explicit TConnectionInterbase(QObject *parent = nullptr);

    QString Server() const { return m_server; }
    void SetServer(const QString &value) { m_server = value; }
    QString Database() const { return m_database; }
    void SetDatabase(const QString &value) { m_database = value; }

    QString ProviderName() const override { return QStringLiteral("Interbase"); }
    void Open() override;
    void GetValues(IConnectionFrame *Frame) override;
    void SetValues(IConnectionFrame *Frame) override;
    void GetInfo(QStringList &sl) override;
    QString GetSelectSQL(const QString &TableName, int Top, bool WithFields) override;
    QString GetCreateTable(const QString &TableName) override;
    QString GetParameters() override { return m_database; }
    QString ConnectionName() const override { return QStringLiteral("Interbase/Firebird"); }

    // The type text of a column of this field type number and length in
    // the system tables.
    static QString FieldTypeText(int type, int length);

private:
    QString m_server;
    QString m_database;
};
