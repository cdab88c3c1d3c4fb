/*
 * Turns the texts of a database action into parts a query can use. Lines become name and value
 * pairs, and values are expanded into parameters. Table and column names are looked up in the
 * lists the connection reports, and the spelling found there is used from then on. A name that is
 * not found raises before any SQL is formed with it.
 */
#include "actions/DbActionRules.h"

#include "actions/ActionTexts.h"
#include "connections/TConnection.h"
#include "connections/TConnectionUni.h"
#include "core/script/TJuxScriptDatabase.h"
#include "core/script/TJuxtornScript.h"
#include "core/support/CoreTexts.h"
#include "core/support/Exception.h"

#include <QSqlDatabase>

namespace {

// Returns the spelling of the first match in the list, not the one asked for. An empty result
// means not found, and both callers raise on it.
QString findName(const QStringList &names, const QString &name)
{
    for (const QString &candidate : names) {
        if (candidate.compare(name, Qt::CaseInsensitive) == 0)
            return candidate;
    }
    return QString();
}

} // namespace

QList<NameValueLine> ValueLines(const QStringList &lines)
{
    QList<NameValueLine> result;
    for (const QString &line : lines) {
        const qsizetype equals = line.indexOf(u'=');
        // "a=b=c" is kept as "a" and "b=c", while "a" and "a=" are dropped. A line "=x" is kept,
        // with an empty name.
        if (equals < 0 || equals == line.size() - 1)
            continue;
        result.append({line.left(equals), line.mid(equals + 1)});
    }
    return result;
}

TConnection *OpenScriptDatabase(TJuxtornScript *project, const QString &databaseName)
{
    TJuxScriptDatabase *database = project->Databases()->FindDatabase(databaseName, true);
    // A connection of another class makes the cast give null and is reported as no connection,
    // before the database is opened.
    auto *connection = qobject_cast<TConnection *>(database->RequireConnection());
    if (!connection)
        throw Exception(CoreTexts::DatabaseHasNoConnection.arg(database->DatabaseName()));
    database->Open();
    return connection;
}

TPrettyParams BuildParams(TJuxtornScript *project, const QStringList &lines)
{
    TPrettyParams params;
    for (const NameValueLine &line : ValueLines(lines)) {
        TPrettyParam param;
        // The name is taken as written; only the value is expanded.
        param.ParamName = line.Name;
        param.ParamValue = Variant(project->GetVarText(line.Value, nfaException));
        params.append(param);
    }
    return params;
}

QString DatabaseTableName(TConnection *connection, const QString &name)
{
    QStringList names;
    connection->GetTables(names, false);
    // Views are read like tables; the table list of the server kinds holds
    // tables only.
    if (auto *server = qobject_cast<TConnectionUni *>(connection))
        names += server->Handle().database().tables(QSql::Views);
    // Tables stand before views in the list, so a table wins over a view whose name differs only
    // in letter case.
    const QString found = findName(names, name);
    if (found.isEmpty())
        throw Exception(ActionTexts::UnknownTable.arg(name));
    return found;
}

QString DatabaseColumnName(TConnection *connection, const QString &tableName, const QString &name)
{
    QStringList names;
    connection->GetFields(tableName, names, false);
    const QString found = findName(names, name);
    if (found.isEmpty())
        throw Exception(ActionTexts::UnknownColumn.arg(name, tableName));
    return found;
}

QString CheckedWhereSQL(TConnection *connection, const QString &tableName, TPrettyParams &params)
{
    const QString table = DatabaseTableName(connection, tableName);
    // The loop works on the caller's own list, since the caller must bind under the new names:
    // "id" becomes "ID" when the column is spelled so. If a later name is unknown, the exception
    // leaves the earlier ones already renamed.
    for (TPrettyParam &param : params)
        param.ParamName = DatabaseColumnName(connection, table, param.ParamName);
    return connection->GetWhereSQL(table, params);
}
