/*
 * Connects to InterBase and Firebird databases through Qt's QIBASE driver and supplies the SQL
 * that is particular to them: the row limit and the query on the system tables that describes a
 * table's columns. Server and database name are kept here, while credentials, the remaining frame
 * settings and the connecting itself are inherited. Open resolves the settings first and then
 * gives Connect a callback that fills in the QSqlDatabase.
 */
#include "connections/TConnectionInterbase.h"

#include "connections/IConnectionFrame.h"
#include "core/files/StoredPath.h"

#include <QSqlQuery>

TConnectionInterbase::TConnectionInterbase(QObject *parent)
    : TConnectionUni(QStringLiteral("QIBASE"), parent)
{
}

namespace {

// Whether the database file lies on this machine: opened by the embedded
// engine (no server) or by a server on this machine. Only then is its name a
// stored path of this system; another server reads names its own way.
bool isLocal(const QString &server)
{
    static const QStringList here = {QStringLiteral("localhost"), QStringLiteral("127.0.0.1"),
                                     QStringLiteral("::1")};
    // Letter case is ignored, so "LocalHost" counts as local. Any other server text leaves the
    // database name untouched by StoredPath.
    return server.isEmpty() || here.contains(server, Qt::CaseInsensitive);
}

} // namespace

void TConnectionInterbase::Open()
{
    const QString server = ModifyConnectionString(m_server);
    const QString given = ModifyConnectionString(m_database);
    // The server has already been through the hook here, so a template that yields "localhost" or
    // an empty text is judged by its result and not by its stored form.
    const QString database = isLocal(server) ? StoredPath(given) : given;
    const Credentials login = LoginCredentials(true);
    Connect(
        [&](QSqlDatabase &db) {
            db.setHostName(server);
            db.setDatabaseName(database);
            db.setUserName(login.UserName);
            db.setPassword(login.Password);
            // Makes UTF-8 the character set of the connection, so that texts are exchanged in it
            // whatever character set a column is stored in.
            db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        },
        login.Password);
}

void TConnectionInterbase::GetInfo(QStringList &sl)
{
    // This is the stored name, before the hook and StoredPath, so it can differ from the one Open
    // uses.
    sl.append(QStringLiteral("Database: ") + m_database);
    sl.append(QStringLiteral("UserName: ") + UserName());
    sl.append(PasswordInfoLine(Password()));
}

QString TConnectionInterbase::GetSelectSQL(const QString &TableName, int Top, bool WithFields)
{
    // In this dialect the limit stands before the column list: Top 10 on ORDERS without fields
    // gives "SELECT FIRST 10 * FROM ORDERS".
    const QString list = WithFields ? SelectFieldList(TableName) : QStringLiteral("*");
    return QStringLiteral("SELECT FIRST ") + QString::number(Top) + u' ' + list
           + QStringLiteral(" FROM ") + TableName;
}

QString TConnectionInterbase::FieldTypeText(int type, int length)
{
    QString text;
    switch (type) {
    case 7: text = QStringLiteral("smallint"); break;
    case 8: text = QStringLiteral("integer"); break;
    case 9: text = QStringLiteral("quad"); break;
    case 10: text = QStringLiteral("float"); break;
    case 11: text = QStringLiteral("d_float"); break;
    case 12: text = QStringLiteral("date"); break;
    case 13: text = QStringLiteral("time"); break;
    case 14: text = QStringLiteral("char"); break;
    case 16: text = QStringLiteral("int64"); break;
    case 17: // InterBase's number for BOOLEAN
    case 23: // Firebird's
        text = QStringLiteral("boolean");
        break;
    case 27: text = QStringLiteral("double"); break;
    case 35: text = QStringLiteral("timestamp"); break;
    case 37: text = QStringLiteral("varchar"); break;
    case 40: text = QStringLiteral("cstring"); break;
    case 45: text = QStringLiteral("blob_id"); break;
    case 261: text = QStringLiteral("blob"); break;
    default: return QStringLiteral("unknown");
    }
    // Only the character types carry a length: type 37 with length 20 gives "varchar(20)", while
    // type 8 with length 4 gives plain "integer".
    if (type == 14 || type == 37 || type == 40)
        text += u'(' + QString::number(length) + u')';
    return text;
}

QString TConnectionInterbase::GetCreateTable(const QString &TableName)
{
    // A column's row in rdb$relation_fields holds its name but not its type; the type is in the
    // rdb$fields row that rdb$field_source names, hence the join. Names in the system tables can
    // come padded with blanks, which trimmed() removes.
    return StructFromRows(
        TableName,
        QStringLiteral(
            "select f.rdb$field_name as fname, r.rdb$field_type as ftype, r.rdb$field_length as flength\r\n"
            "from rdb$relation_fields f\r\n"
            "join rdb$fields r on f.rdb$field_source = r.rdb$field_name\r\n"
            "where f.rdb$relation_name = :name\r\n"
            "order by 1, f.rdb$field_position"),
        TableName, [](const QSqlQuery &row) { return row.value(0).toString().trimmed(); },
        [](const QSqlQuery &row) {
            // Indexes 1 and 2 are ftype and flength in the select list above, so a change of its
            // order must be made here too.
            return FieldTypeText(row.value(1).toInt(), row.value(2).toInt());
        });
}

void TConnectionInterbase::GetValues(IConnectionFrame *Frame)
{
    Frame->SetControlValue(QStringLiteral("Server"), m_server);
    Frame->SetControlValue(QStringLiteral("Database"), m_database);
    TConnectionUni::GetValues(Frame);
}

void TConnectionInterbase::SetValues(IConnectionFrame *Frame)
{
    m_server = Frame->ControlValue(QStringLiteral("Server")).toString();
    m_database = Frame->ControlValue(QStringLiteral("Database")).toString();
    // The base class reads its own settings from the same frame; without this call they would keep
    // their old values.
    TConnectionUni::SetValues(Frame);
}
