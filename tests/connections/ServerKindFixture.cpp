/*
 * Supplies database tests with the traits of four kinds of server and with connections to them.
 * The connection methods branch on the name of the kind: SQLite and Firebird use files in the
 * test's own directory, while PostgreSQL and MariaDB take their settings from environment
 * variables. A missing setting or a failed setup leaves its reason in skipReason and gives a null
 * connection, so a caller must test the pointer before using it.
 */
#include "ServerKindFixture.h"

#include "connections/TConnectionInterbase.h"
#include "connections/TConnectionMySQL.h"
#include "connections/TConnectionPostgre.h"
#include "connections/TConnectionSQLite.h"

#include <QProcess>

#include <unistd.h>

// The static object is created on first use and lives until the program ends, so the reference
// stays valid and does not depend on the order in which files initialize their globals.
const ServerKind &SqliteKind()
{
    static const ServerKind kind{"SQLite", "TEXT", "REAL", false};
    return kind;
}

const ServerKind &PostgresKind()
{
    static const ServerKind kind{"PostgreSQL", "TIMESTAMP", "DOUBLE PRECISION", false};
    return kind;
}

const ServerKind &MariaDbKind()
{
    // The 3 keeps milliseconds; a plain DATETIME column in MariaDB stores whole seconds.
    static const ServerKind kind{"MariaDB", "DATETIME(3)", "DOUBLE", false};
    return kind;
}

const ServerKind &FirebirdKind()
{
    // Firebird turns unquoted names into upper case, hence the true for upperCaseNames.
    static const ServerKind kind{"Firebird", "TIMESTAMP", "DOUBLE PRECISION", true};
    return kind;
}

ServerKindTest::ServerKindTest(const ServerKind &kind)
    : m_kind(kind)
{
}

ServerKindTest::~ServerKindTest() = default;

// An empty variable counts as unset. Only the first missing name is kept, and skipReason is not
// cleared here, so later server connections from the same object come back null too.
QString ServerKindTest::Env(const char *name)
{
    const QString value = qEnvironmentVariable(name);
    if (value.isEmpty() && skipReason.isEmpty())
        skipReason = QStringLiteral("%1 is not set").arg(QLatin1String(name));
    return value;
}

// The process id keeps test programs running side by side apart. In process 42 the stem t gives
// bv_t_42, or BV_T_42 on Firebird; the same stem gives the same name again.
QString ServerKindTest::UniqueTable(const QString &stem) const
{
    return AsReported(QStringLiteral("bv_%1_%2").arg(stem).arg(getpid()));
}

QString ServerKindTest::AsReported(const QString &name) const
{
    return m_kind.upperCaseNames ? name.toUpper() : name;
}

std::unique_ptr<TConnectionUni> ServerKindTest::Connection()
{
    const QString kind = QLatin1String(m_kind.name);
    if (kind == QLatin1String("SQLite")) {
        auto c = std::make_unique<TConnectionSQLite>();
        // The file name is fixed for the test object, so a second connection opens the same
        // database.
        c->SetDatabase(m_dir.filePath(QStringLiteral("test.db")));
        c->SetForceCreate(true);
        return c;
    }
    if (kind == QLatin1String("PostgreSQL")) {
        auto c = std::make_unique<TConnectionPostgre>();
        c->SetServer(Env("BRIMVALE_TEST_PG_HOST"));
        c->SetPort(Env("BRIMVALE_TEST_PG_PORT").toInt());
        c->SetUserName(Env("BRIMVALE_TEST_PG_USER"));
        c->SetDatabase(Env("BRIMVALE_TEST_PG_DATABASE"));
        c->SetSavePassword(true);
        // The settings are all read before this check; a missing port has become 0 by then, but
        // the connection is dropped unused.
        return skipReason.isEmpty() ? std::move(c) : nullptr;
    }
    if (kind == QLatin1String("MariaDB")) {
        auto c = std::make_unique<TConnectionMySQL>();
        c->SetServer(Env("BRIMVALE_TEST_MYSQL_HOST"));
        c->SetPort(Env("BRIMVALE_TEST_MYSQL_PORT").toInt());
        c->SetUserName(Env("BRIMVALE_TEST_MYSQL_USER"));
        c->SetPassword(Env("BRIMVALE_TEST_MYSQL_PASSWORD"));
        c->SetDatabase(Env("BRIMVALE_TEST_MYSQL_DATABASE"));
        c->SetSavePassword(true);
        return skipReason.isEmpty() ? std::move(c) : nullptr;
    }
    // Firebird: a new database file, made by the Firebird tool, opened by
    // the embedded engine (no server named).
    if (m_firebirdFile.isEmpty()) {
        const QString file = m_dir.filePath(QStringLiteral("test.fdb"));
        QProcess isql;
        isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
        isql.write(QStringLiteral("CREATE DATABASE '%1' USER 'SYSDBA' DEFAULT CHARACTER SET UTF8;\n")
                       .arg(file)
                       .toUtf8());
        // The end of input is what makes isql finish; without it the wait below would run into its
        // time limit.
        isql.closeWriteChannel();
        // The wait fails on a timeout or when the tool cannot start, and the exit code is looked
        // at only after a normal finish.
        if (!isql.waitForFinished(60000) || isql.exitCode() != 0) {
            skipReason = QStringLiteral("isql-fb could not create a database: ")
                         + QString::fromLocal8Bit(isql.readAllStandardError());
            return nullptr;
        }
        m_firebirdFile = file;
    }
    auto c = std::make_unique<TConnectionInterbase>();
    c->SetDatabase(m_firebirdFile);
    c->SetUserName(QStringLiteral("SYSDBA"));
    c->SetSavePassword(true);
    return c;
}

// Hands out the password it used so that a caller can look for it in texts. It is set even when
// the result is null.
std::unique_ptr<TConnectionUni> ServerKindTest::WrongPasswordConnection(QString &wrongPassword)
{
    const QString kind = QLatin1String(m_kind.name);
    wrongPassword = QStringLiteral("Wr0ng-Secret-%1").arg(getpid());
    if (kind == QLatin1String("PostgreSQL")) {
        auto c = std::make_unique<TConnectionPostgre>();
        c->SetServer(Env("BRIMVALE_TEST_PG_HOST"));
        c->SetPort(Env("BRIMVALE_TEST_PG_PORT").toInt());
        // A different user from the one in Connection(), which sets no password for PostgreSQL.
        c->SetUserName(Env("BRIMVALE_TEST_PG_PW_USER"));
        c->SetPassword(wrongPassword);
        c->SetDatabase(Env("BRIMVALE_TEST_PG_DATABASE"));
        c->SetSavePassword(true);
        return skipReason.isEmpty() ? std::move(c) : nullptr;
    }
    if (kind == QLatin1String("MariaDB")) {
        auto c = std::make_unique<TConnectionMySQL>();
        c->SetServer(Env("BRIMVALE_TEST_MYSQL_HOST"));
        c->SetPort(Env("BRIMVALE_TEST_MYSQL_PORT").toInt());
        c->SetUserName(Env("BRIMVALE_TEST_MYSQL_USER"));
        c->SetPassword(wrongPassword);
        c->SetDatabase(Env("BRIMVALE_TEST_MYSQL_DATABASE"));
        c->SetSavePassword(true);
        return skipReason.isEmpty() ? std::move(c) : nullptr;
    }
    // SQLite and Firebird end here with null and no skipReason of their own.
    return nullptr;
}
