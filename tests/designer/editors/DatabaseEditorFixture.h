#pragma once

// A script with one database of a real kind (SQLite file, PostgreSQL or
// MariaDB from scripts/servers) holding two small tables, for the tests of
// the database and mobile-app editors.

#include "connections/ConnectionRegistry.h"
#include "connections/TConnection.h"
#include "connections/TConnectionMySQL.h"
#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxScriptAction.h"
#include "core/script/TJuxtornScript.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

inline QStringList DatabaseKinds()
{
    return {QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"), QStringLiteral("MariaDB")};
}

// The environment variables a kind needs; empty for SQLite.
inline QStringList DatabaseKindVariables(const QString &kind)
{
    if (kind == QLatin1String("PostgreSQL"))
        return {QStringLiteral("BRIMVALE_TEST_PG_HOST"), QStringLiteral("BRIMVALE_TEST_PG_PORT")};
    if (kind == QLatin1String("MariaDB"))
        return {QStringLiteral("BRIMVALE_TEST_MYSQL_HOST"), QStringLiteral("BRIMVALE_TEST_MYSQL_PORT")};
    return {};
}

// The variable a kind lacks to run here; empty when it can run.
inline QString MissingDatabaseVariable(const QString &kind)
{
    for (const QString &name : DatabaseKindVariables(kind)) {
        if (qEnvironmentVariableIsEmpty(name.toLatin1().constData()))
            return name;
    }
    return {};
}

class DatabaseFixture
{
public:
    // Database "Shop" of the kind with the tables People (id, name, city)
    // and Orders (id, name, amount), names made unique per process.
    explicit DatabaseFixture(TJuxtornScript &script, const QString &kind)
    {
        RegisterConnections();
        const QString suffix = QString::number(QCoreApplication::applicationPid());
        People = QStringLiteral("people_") + suffix;
        Orders = QStringLiteral("orders_") + suffix;
        database = AddDatabase(script, QStringLiteral("Shop"), kind, m_dir.filePath(QStringLiteral("shop.db")));
        connection = qobject_cast<TConnection *>(database->Connection());
        connection->Open();
        DropTables();
        Exec(QStringLiteral("CREATE TABLE %1 (id INTEGER, name VARCHAR(40), city VARCHAR(40))").arg(People));
        Exec(QStringLiteral("CREATE TABLE %1 (id INTEGER, name VARCHAR(40), amount INTEGER)").arg(Orders));
        Exec(QStringLiteral("INSERT INTO %1 (id, name, city) VALUES (1, 'Anna', 'Oslo')").arg(People));
        Exec(QStringLiteral("INSERT INTO %1 (id, name, city) VALUES (2, 'Ben', 'Rome')").arg(People));
        Exec(QStringLiteral("INSERT INTO %1 (id, name, city) VALUES (3, 'Cid', 'Kyiv')").arg(People));
    }

    ~DatabaseFixture()
    {
        try {
            DropTables();
            connection->Close();
        } catch (...) {
        }
    }

    // A database of the kind in the script, not opened.
    static TJuxScriptDatabase *AddDatabase(TJuxtornScript &script, const QString &name, const QString &kind,
                                           const QString &sqliteFile)
    {
        RegisterConnections();
        TJuxScriptDatabase *database = script.Databases()->Add();
        database->SetDatabaseName(name);
        if (kind == QLatin1String("PostgreSQL")) {
            database->SetConnectionType(QStringLiteral("TConnectionPostgre"));
            auto *pg = qobject_cast<TConnectionPostgre *>(database->Connection());
            pg->SetServer(qEnvironmentVariable("BRIMVALE_TEST_PG_HOST"));
            pg->SetPort(qEnvironmentVariable("BRIMVALE_TEST_PG_PORT").toInt());
            pg->SetUserName(qEnvironmentVariable("BRIMVALE_TEST_PG_USER"));
            pg->SetDatabase(qEnvironmentVariable("BRIMVALE_TEST_PG_DATABASE"));
            pg->SetSavePassword(true);
        } else if (kind == QLatin1String("MariaDB")) {
            database->SetConnectionType(QStringLiteral("TConnectionMySQL"));
            auto *my = qobject_cast<TConnectionMySQL *>(database->Connection());
            my->SetServer(qEnvironmentVariable("BRIMVALE_TEST_MYSQL_HOST"));
            my->SetPort(qEnvironmentVariable("BRIMVALE_TEST_MYSQL_PORT").toInt());
            my->SetUserName(qEnvironmentVariable("BRIMVALE_TEST_MYSQL_USER"));
            my->SetPassword(qEnvironmentVariable("BRIMVALE_TEST_MYSQL_PASSWORD"));
            my->SetDatabase(qEnvironmentVariable("BRIMVALE_TEST_MYSQL_DATABASE"));
            my->SetSavePassword(true);
        } else {
            database->SetConnectionType(QStringLiteral("TConnectionSQLite"));
            auto *sqlite = qobject_cast<TConnectionSQLite *>(database->Connection());
            sqlite->SetDatabase(sqliteFile);
            sqlite->SetForceCreate(true);
        }
        return database;
    }

    void Exec(const QString &sql) { connection->ExecuteQuery(sql, {}); }

    QString People;
    QString Orders;
    TJuxScriptDatabase *database = nullptr;
    TConnection *connection = nullptr;

private:
    void DropTables()
    {
        Exec(QStringLiteral("DROP TABLE IF EXISTS ") + People);
        Exec(QStringLiteral("DROP TABLE IF EXISTS ") + Orders);
    }

    QTemporaryDir m_dir;
};

// What the database and mobile-app editors need to show an action's stored
// settings as they are: a database of the stored name (an empty SQLite file
// in folder) and a design-time request whose fields are the names of the
// stored field mapping.
inline void ProvideDesignTimeSources(TJuxtornScript &script, const TJuxScriptAction *action, const QString &folder)
{
    const QString database = action->property("Database").toString();
    if (!database.isEmpty() && !script.Databases()->FindDatabase(database, false))
        DatabaseFixture::AddDatabase(script, database, QStringLiteral("SQLite"), folder + u'/' + database + ".db");
    for (const char *mapping : {"Fields", "VarsToFields"}) {
        const QVariant lines = action->property(mapping);
        if (!lines.isValid() || lines.typeId() != QMetaType::QStringList)
            continue;
        QStringList fields;
        for (const QString &line : lines.toStringList())
            fields.append(line.section(u'=', 0, 0) + u'=');
        script.DesignTimeRequest()->Fields = fields;
        script.MobileApp().FreeRequest();
    }
}
