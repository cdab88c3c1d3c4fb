#pragma once

#include "connections/TPrettyParam.h"

#include <QList>
#include <QString>
#include <QStringList>

class TConnection;
class TJuxtornScript;

// The rules that every database action shares: finding the script's
// database, the name-and-value lists, and the names that reach SQL.

// One line of a name-and-value list: the text before the first "=" and the
// text after it.
struct NameValueLine
{
    QString Name;
    QString Value;
};

// The lines whose value part is not empty, in list order; the others stay in
// the list but take no part at run time.
QList<NameValueLine> ValueLines(const QStringList &lines);

// The connection of the script database of that name (the name as written,
// letter case aside), opened when it is not active. An unknown name raises
// "Can't find database ...".
TConnection *OpenScriptDatabase(TJuxtornScript *project, const QString &databaseName);

// One text parameter per line with a value part, the value expanded as a
// template (an unknown variable raises).
TPrettyParams BuildParams(TJuxtornScript *project, const QStringList &lines);

// The table's name as the database spells it (tables and views, letter case
// aside); a name the database does not know raises. Names that may come from
// a request go through this before they enter SQL.
QString DatabaseTableName(TConnection *connection, const QString &name);
// The same for a column of a table the database knows.
QString DatabaseColumnName(TConnection *connection, const QString &tableName, const QString &name);

// The connection's query of a table's rows whose columns equal the
// parameters of the same names, on the database's own table and column
// names; the parameters are renamed to those names so they bind. Values are
// bound, never written into the text.
QString CheckedWhereSQL(TConnection *connection, const QString &tableName, TPrettyParams &params);
