/*
 * Opens PostgreSQL databases, sets the schema search path and takes part in keeping sessions for
 * reuse. Open connects with separate driver fields and then runs one more statement if a schema is
 * set. For reuse, PrepareToKeepSession stores the session's defaults as notes on the handle,
 * ResetSession works from those notes, and KeptSessionWorks tests whether the server still
 * answers. The remaining methods supply catalogue queries and exchange settings with the edit
 * frame.
 */
#include "connections/TConnectionPostgre.h"

#include "connections/IConnectionFrame.h"
#include "connections/PostgresSessionReset.h"

#include <QSqlQuery>

TConnectionPostgre::TConnectionPostgre(QObject *parent)
    : TConnectionUni(QStringLiteral("QPSQL"), parent)
{
}

void TConnectionPostgre::Open()
{
    const QString server = ModifyConnectionString(m_server);
    const Credentials login = LoginCredentials(true);
    const QString database = ModifyConnectionString(m_database);
    const QString schema = ModifyConnectionString(m_schema);
    Connect(
        [&](QSqlDatabase &db) {
            db.setHostName(server);
            db.setPort(m_port);
            db.setUserName(login.UserName);
            db.setPassword(login.Password);
            db.setDatabaseName(database);
        },
        login.Password);
    // The driver talks UTF-8 already. The schema becomes the search path, as
    // one quoted name.
    if (!schema.isEmpty()) {
        // The connection is already open here. If the statement fails it is closed again, so the
        // caller gets the error and not an open session with the wrong search path. An empty
        // schema skips this and leaves the server's own path in force.
        try {
            RunStatement(QStringLiteral("SET search_path TO ") + QuoteIdentifier(sdPostgreSQL, schema)
                        );
        } catch (...) {
            Close();
            throw;
        }
    }
}

void TConnectionPostgre::PrepareToKeepSession()
{
    // Has to run before ResetSession, which reads these notes back from the handle.
    SessionHandle().setSessionNotes(PostgresSessionDefaults(Handle().database()));
}

void TConnectionPostgre::ResetSession()
{
    ResetPostgresSession(Handle().database(), Handle().sessionNotes());
}

bool TConnectionPostgre::KeptSessionWorks()
{
    try {
        // Touches no table, so the result depends on the session and not on the database's
        // contents. A failure is an answer here, not an error: it becomes false.
        RunStatement(QStringLiteral("SELECT 1"));
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void TConnectionPostgre::GetInfo(QStringList &sl)
{
    sl.append(QStringLiteral("Server: ") + Server());
    sl.append(QStringLiteral("Port: ") + QString::number(m_port));
    sl.append(QStringLiteral("UserName: ") + UserName());
    sl.append(PasswordInfoLine(Password()));
    sl.append(QStringLiteral("Database: ") + m_database);
    sl.append(QStringLiteral("Schema: ") + m_schema);
}

QString TConnectionPostgre::GetSelectSQL(const QString &TableName, int Top, bool WithFields)
{
    const QString list = WithFields ? SelectFieldList(TableName) : QStringLiteral("*");
    // LIMIT is written for any Top, so 0 returns the columns without rows. The table name is used
    // exactly as passed.
    return QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + TableName
           + QStringLiteral(" LIMIT ") + QString::number(Top);
}

// Only the column number, name and type text are used. The column default
// is not read (the old "adsrc" column is gone from current servers), and
// index rows are not joined, so a column that starts several indexes is
// listed once.
QString TConnectionPostgre::StructQuery()
{
    // Positive attnum values leave out system columns such as ctid, and attisdropped leaves out
    // dropped columns, whose rows stay in the catalogue. pg_table_is_visible keeps to the table an
    // unqualified name would find, so the search path set in Open decides between tables of the
    // same name in several schemas.
    return QStringLiteral(
        "SELECT a.attnum AS num, a.attname AS name, format_type(a.atttypid, a.atttypmod) AS typ\r\n"
        "FROM pg_attribute a\r\n"
        "JOIN pg_class pgc ON pgc.oid = a.attrelid\r\n"
        "WHERE a.attnum > 0 AND pg_table_is_visible(pgc.oid)\r\n"
        "AND NOT a.attisdropped\r\n"
        "AND pgc.relname = :name\r\n"
        "ORDER BY a.attnum;");
}

QString TConnectionPostgre::GetCreateTable(const QString &TableName)
{
    // Positions 1 and 2 are the name and the type text; position 0, the column number, serves only
    // the ordering.
    return StructFromRows(
        TableName, StructQuery(), TableName,
        [](const QSqlQuery &row) { return row.value(1).toString(); },
        [](const QSqlQuery &row) { return row.value(2).toString(); });
}

void TConnectionPostgre::GetValues(IConnectionFrame *Frame)
{
    Frame->SetControlValue(QStringLiteral("Server"), m_server);
    Frame->SetControlValue(QStringLiteral("Port"), QString::number(m_port));
    Frame->SetControlValue(QStringLiteral("Database"), m_database);
    Frame->SetControlValue(QStringLiteral("Schema"), m_schema);
    TConnectionUni::GetValues(Frame);
}

void TConnectionPostgre::SetValues(IConnectionFrame *Frame)
{
    // Read first, so an exception for the port leaves all the settings unchanged.
    const int port = FrameInteger(Frame, QStringLiteral("Port"));
    m_server = Frame->ControlValue(QStringLiteral("Server")).toString();
    m_port = port;
    m_database = Frame->ControlValue(QStringLiteral("Database")).toString();
    m_schema = Frame->ControlValue(QStringLiteral("Schema")).toString();
    TConnectionUni::SetValues(Frame);
}

QStringList TConnectionPostgre::GetDatabaseNames()
{
    // Leaves out databases that refuse connections and templates such as template1.
    return FirstColumn(QStringLiteral(
        "SELECT datname FROM pg_database WHERE datallowconn AND NOT datistemplate ORDER BY datname"));
}
