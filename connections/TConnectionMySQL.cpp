/*
 * Opens MySQL databases through Qt's QMYSQL driver and supplies the queries for previewing tables,
 * describing them and listing databases. Open resolves the stored settings, then gives them to the
 * driver as separate fields inside the function passed to Connect. GetValues and SetValues
 * exchange the server, port and database with the edit frame and leave the rest to TConnectionUni.
 */
#include "connections/TConnectionMySQL.h"

#include "connections/IConnectionFrame.h"

#include <QSqlQuery>

TConnectionMySQL::TConnectionMySQL(QObject *parent)
    : TConnectionUni(QStringLiteral("QMYSQL"), parent)
{
}

void TConnectionMySQL::Open()
{
    const QString server = ModifyConnectionString(m_server);
    const Credentials login = LoginCredentials(true);
    const QString database = ModifyConnectionString(m_database);
    // The driver sets the connection's character set to utf8mb4 itself.
    Connect(
        [&](QSqlDatabase &db) {
            // Host, user, password and database have fields of their own in this driver, so no
            // connection string is put together or escaped here.
            db.setHostName(server);
            db.setPort(m_port);
            db.setUserName(login.UserName);
            db.setPassword(login.Password);
            db.setDatabaseName(database);
        },
        login.Password);
}

void TConnectionMySQL::GetInfo(QStringList &sl)
{
    sl.append(QStringLiteral("Server: ") + m_server);
    sl.append(QStringLiteral("Port: ") + QString::number(m_port));
    sl.append(QStringLiteral("UserName: ") + UserName());
    sl.append(PasswordInfoLine(Password()));
    sl.append(QStringLiteral("Database: ") + m_database);
}

QString TConnectionMySQL::GetSelectSQL(const QString &TableName, int Top, bool WithFields)
{
    const QString list = WithFields ? SelectFieldList(TableName) : QStringLiteral("*");
    QString sql = QStringLiteral(" SELECT ") + list + QStringLiteral(" \r\n FROM ")
                  + GetTableNameForSql(TableName);
    // A Top of 0 or less leaves LIMIT out and selects all rows; 10 adds "LIMIT 10" on a line of
    // its own.
    if (Top > 0)
        sql += QStringLiteral("\r\n LIMIT ") + QString::number(Top);
    return sql;
}

// Only the columns of the table in the connection's own database: a table
// of the same name in another database on the server adds none.
QString TConnectionMySQL::GetCreateTable(const QString &TableName)
{
    // The functions read the row by position, 0 for the name and 1 for the type, so the select
    // list must keep this order. column_type is the full type text, such as "varchar(50)", and
    // needs no length added.
    return StructFromRows(
        TableName,
        QStringLiteral("SELECT column_name, column_type FROM information_schema.columns\r\n"
                       "WHERE table_name = :name AND table_schema = DATABASE()\r\n"
                       "ORDER BY ordinal_position"),
        TableName, [](const QSqlQuery &row) { return row.value(0).toString(); },
        [](const QSqlQuery &row) { return row.value(1).toString(); });
}

void TConnectionMySQL::GetValues(IConnectionFrame *Frame)
{
    Frame->SetControlValue(QStringLiteral("Server"), m_server);
    Frame->SetControlValue(QStringLiteral("Port"), QString::number(m_port));
    Frame->SetControlValue(QStringLiteral("Database"), m_database);
    TConnectionUni::GetValues(Frame);
}

void TConnectionMySQL::SetValues(IConnectionFrame *Frame)
{
    // Read before any member changes, so an exception raised here leaves the stored settings as
    // they were.
    const int port = FrameInteger(Frame, QStringLiteral("Port"));
    m_server = Frame->ControlValue(QStringLiteral("Server")).toString();
    m_port = port;
    m_database = Frame->ControlValue(QStringLiteral("Database")).toString();
    TConnectionUni::SetValues(Frame);
}

QStringList TConnectionMySQL::GetDatabaseNames()
{
    // The server lists only the databases this user may see, or all of them with the SHOW
    // DATABASES privilege.
    return FirstColumn(QStringLiteral("SHOW DATABASES"));
}
