#pragma once

// The database-server kinds against real servers: a SQLite file, the
// PostgreSQL and MariaDB servers that scripts/test starts (their addresses
// in BRIMVALE_TEST_*), and a Firebird database file opened by the embedded
// engine. Without the variables a test is skipped, unless CI is set: there
// the servers always run and a missing one is a failure.

#include "connections/TConnectionUni.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

struct ServerKind
{
    const char *name;
    // Column types of this server for the test tables.
    const char *dateTimeType;
    const char *doubleType;
    // How the server reports an unquoted name it created.
    bool upperCaseNames;
};

class ServerKindTest
{
public:
    explicit ServerKindTest(const ServerKind &kind);
    ~ServerKindTest();

    // A connection with the settings of the test server, not opened, or
    // null with the reason in skipReason.
    std::unique_ptr<TConnectionUni> Connection();
    // The same with a wrong password (null when the kind has none to try).
    std::unique_ptr<TConnectionUni> WrongPasswordConnection(QString &wrongPassword);
    QString skipReason;

    // A table name no other test process uses, as the server reports it.
    QString UniqueTable(const QString &stem) const;
    QString AsReported(const QString &name) const;

private:
    QString Env(const char *name);
    const ServerKind &m_kind;
    QTemporaryDir m_dir;
    QString m_firebirdFile;
};

const ServerKind &SqliteKind();
const ServerKind &PostgresKind();
const ServerKind &MariaDbKind();
const ServerKind &FirebirdKind();
