/*
 * Turns stored SQL Server settings into one ODBC connection string and supplies the SQL that only
 * this server understands. Open resolves the settings through ModifyConnectionString, fetches a
 * login if the mode needs one, and hands the finished string to Connect as the database name.
 * GetValues and SetValues move the same settings to and from the edit frame. The authentication
 * mode steers Open, GetInfo and both frame methods, so a change to the modes has to be followed
 * through all of them.
 */
#include "connections/TConnectionMSSQL.h"

#include "connections/IConnectionFrame.h"

#include "connections/OdbcConnectionString.h"

#include <QSqlQuery>

TConnectionMSSQL::TConnectionMSSQL(QObject *parent)
    : TConnectionUni(QStringLiteral("QODBC"), parent)
{
}

// Needs no connection object, so a string can be built from plain values. With server "db1",
// database "Sales" and auWindows the attributes are, in order, DRIVER, SERVER=db1, DATABASE=Sales,
// Trusted_Connection=Yes and ClientCharset.
QString TConnectionMSSQL::ConnectionString(const QString &Server, const QString &Database,
                                           TMSAuthentication Authentication,
                                           const QString &UserName, const QString &Password)
{
    QList<QPair<QString, QString>> attributes{{QStringLiteral("DRIVER"), QStringLiteral("FreeTDS")},
                                              {QStringLiteral("SERVER"), Server},
                                              {QStringLiteral("DATABASE"), Database}};
    // The two modes exclude each other: under auWindows the UserName and Password arguments are
    // ignored, and no UID or PWD attribute is written.
    if (Authentication == auWindows) {
        attributes.append({QStringLiteral("Trusted_Connection"), QStringLiteral("Yes")});
    } else {
        attributes.append({QStringLiteral("UID"), UserName});
        attributes.append({QStringLiteral("PWD"), Password});
    }
    attributes.append({QStringLiteral("ClientCharset"), QStringLiteral("UTF-8")});
    return OdbcConnectionString(attributes);
}

void TConnectionMSSQL::Open()
{
    const QString database = ModifyConnectionString(m_database);
    const QString server = ModifyConnectionString(m_server);
    // Stays default-constructed under auWindows, where LoginCredentials is not called at all.
    Credentials login;
    if (m_authentication == auServer)
        login = LoginCredentials(true);
    const QString text = ConnectionString(server, database, m_authentication, login.UserName,
                                          login.Password);
    // User and password travel inside the string, escaped; the driver's
    // own user and password fields would be appended unescaped.
    Connect([&](QSqlDatabase &db) { db.setDatabaseName(text); }, login.Password);
}

void TConnectionMSSQL::GetInfo(QStringList &sl)
{
    // Shows the stored setting, not the text ModifyConnectionString makes of it for Open.
    sl.append(QStringLiteral("Server: ") + m_server);
    if (m_authentication == auWindows) {
        sl.append(QStringLiteral("Authentication: Windows"));
    } else {
        sl.append(QStringLiteral("Authentication: Server"));
        sl.append(QStringLiteral("UserName: ") + UserName());
        sl.append(PasswordInfoLine(Password()));
    }
    sl.append(QStringLiteral("Database: ") + m_database);
}

QString TConnectionMSSQL::GetSelectSQL(const QString &TableName, int Top, bool WithFields)
{
    // Top is written whatever its value: 10 gives "SELECT TOP 10 * FROM ...", and 0 gives a query
    // that returns the columns but no rows.
    const QString list = WithFields ? SelectFieldList(TableName) : QStringLiteral("*");
    return QStringLiteral("SELECT TOP ") + QString::number(Top) + u' ' + list
           + QStringLiteral(" FROM ") + GetTableNameForSql(TableName);
}

QString TConnectionMSSQL::StructTableName(const QString &TableName)
{
    // "dbo.[Order Details]" has its first dot at index 3, which leaves "[Order Details]" and then
    // "Order Details". A name without a dot is taken whole.
    const qsizetype dot = TableName.indexOf(u'.');
    QString name = dot < 0 ? TableName : TableName.mid(dot + 1);
    // Inside brackets SQL Server writes a closing bracket twice, so "[a]]b]" becomes "a]b". A name
    // without the outer brackets keeps its characters as they are.
    if (name.size() >= 2 && name.startsWith(u'[') && name.endsWith(u']'))
        name = name.mid(1, name.size() - 2).replace(QStringLiteral("]]"), QStringLiteral("]"));
    return name;
}

QString TConnectionMSSQL::GetCreateTable(const QString &TableName)
{
    // The bare name is bound because TABLE_NAME holds neither schema nor brackets. The two
    // functions then give the column name and the type text for a row.
    return StructFromRows(
        TableName,
        QStringLiteral("SELECT *\r\nFROM INFORMATION_SCHEMA.COLUMNS\r\nWHERE TABLE_NAME= :name"),
        StructTableName(TableName),
        [](const QSqlQuery &row) { return row.value(QStringLiteral("Column_Name")).toString(); },
        [](const QSqlQuery &row) {
            QString type = row.value(QStringLiteral("data_type")).toString();
            // The length is NULL for types such as int, which toInt reads as 0, and -1 for the
            // "max" types. Only a positive length is written: varchar with 50 becomes
            // "varchar(50)", while int stays "int".
            const int size = row.value(QStringLiteral("character_maximum_length")).toInt();
            if (size > 0)
                type += u'(' + QString::number(size) + u')';
            if (row.value(QStringLiteral("is_nullable")).toString().compare(
                    QLatin1String("YES"), Qt::CaseInsensitive) != 0)
                type += QStringLiteral(" NOT NULL");
            return type;
        });
}

// The frame's list: 0 the operating system's sign-in, 1 the server's user.
void TConnectionMSSQL::GetValues(IConnectionFrame *Frame)
{
    Frame->SetControlValue(QStringLiteral("Server"), m_server);
    Frame->SetControlValue(QStringLiteral("Database"), m_database);
    // Returns before the base class runs, so its part of the frame is not filled for a Windows
    // sign-in.
    if (m_authentication == auWindows) {
        Frame->SetControlValue(QStringLiteral("Authentication"), 0);
        return;
    }
    Frame->SetControlValue(QStringLiteral("Authentication"), 1);
    TConnectionUni::GetValues(Frame);
}

void TConnectionMSSQL::SetValues(IConnectionFrame *Frame)
{
    m_server = Frame->ControlValue(QStringLiteral("Server")).toString();
    m_database = Frame->ControlValue(QStringLiteral("Database")).toString();
    // A value other than 1, including a missing one that toInt reads as 0, selects auWindows. The
    // base class is then not asked to read its settings from the frame.
    if (Frame->ControlValue(QStringLiteral("Authentication")).toInt() == 1) {
        m_authentication = auServer;
        TConnectionUni::SetValues(Frame);
    } else {
        m_authentication = auWindows;
    }
}

QStringList TConnectionMSSQL::GetDatabaseNames()
{
    return FirstColumn(QStringLiteral("SELECT name FROM sys.databases ORDER BY name"));
}
