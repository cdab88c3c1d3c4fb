/*
 * Reaches Oracle through an ODBC string made of driver, server and login, and supplies the preview
 * and table definition queries. Open resolves the server, obtains the credentials and passes the
 * string to Connect as the database name. Server is the one setting kept here; the frame methods
 * leave the others to TConnectionUni.
 */
#include "connections/TConnectionOracle.h"

#include "connections/IConnectionFrame.h"

#include "connections/OdbcConnectionString.h"

TConnectionOracle::TConnectionOracle(QObject *parent)
    : TConnectionUni(QStringLiteral("QODBC"), parent)
{
}

QString TConnectionOracle::ConnectionString(const QString &Server, const QString &UserName,
                                            const QString &Password)
{
    // The driver is found by the name "Oracle", so the ODBC setup of the machine must have an
    // entry called that. DBQ is the attribute in which Oracle's driver expects the server.
    return OdbcConnectionString({{QStringLiteral("DRIVER"), QStringLiteral("Oracle")},
                                 {QStringLiteral("DBQ"), Server},
                                 {QStringLiteral("UID"), UserName},
                                 {QStringLiteral("PWD"), Password}});
}

void TConnectionOracle::Open()
{
    const QString server = ModifyConnectionString(m_server);
    const Credentials login = LoginCredentials(true);
    const QString text = ConnectionString(server, login.UserName, login.Password);
    Connect([&](QSqlDatabase &db) { db.setDatabaseName(text); }, login.Password);
}

void TConnectionOracle::GetInfo(QStringList &sl)
{
    sl.append(QStringLiteral("Server: ") + m_server);
    sl.append(QStringLiteral("UserName: ") + UserName());
    sl.append(PasswordInfoLine(Password()));
}

QString TConnectionOracle::GetSelectSQL(const QString &TableName, int Top, bool WithFields)
{
    const QString list = WithFields ? SelectFieldList(TableName) : QStringLiteral("*");
    // ROWNUM counts from 1 as rows are produced, so a Top of 10 keeps ten rows and 0 keeps none.
    // The table name goes in exactly as passed.
    return QStringLiteral("SELECT ") + list + QStringLiteral(" FROM ") + TableName
           + QStringLiteral(" WHERE ROWNUM <= ") + QString::number(Top);
}

QString TConnectionOracle::StructQuery()
{
    // get_ddl matches the name as the dictionary stores it, which is upper case for a table
    // created without quotes.
    return QStringLiteral("SELECT dbms_metadata.get_ddl('TABLE', :name) as sql from dual");
}

QString TConnectionOracle::GetCreateTable(const QString &TableName)
{
    // The query yields one value holding the whole definition, so no column list is assembled from
    // rows.
    return StructFromValue(StructQuery(), TableName);
}

void TConnectionOracle::GetValues(IConnectionFrame *Frame)
{
    Frame->SetControlValue(QStringLiteral("Server"), m_server);
    TConnectionUni::GetValues(Frame);
}

void TConnectionOracle::SetValues(IConnectionFrame *Frame)
{
    m_server = Frame->ControlValue(QStringLiteral("Server")).toString();
    TConnectionUni::SetValues(Frame);
}
