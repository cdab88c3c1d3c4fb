#pragma once

#include "platform/data/SqlDialect.h"
#include "platform/data/TFieldDefs.h"

#include <QList>
#include <QString>
#include <QStringList>

class TConnection;
class TDataSet;

// What the change actions need to know of a table before they write to it:
// the database's own name of it, its columns with their types, and its
// primary key. Made by one probe, "SELECT * FROM table WHERE 1=0", plus the
// driver's primary-key lookup.
struct TableProbe
{
    // The table as the database spells it, and as statements name it.
    QString Table;
    QString SqlName;
    TSqlDialect Dialect = sdStandard;
    // The columns in table order, and their names quoted for statements.
    TFieldDefs Fields;
    QStringList SqlColumns;
    // Indexes into Fields of the primary key's columns; empty when the table
    // has no primary key.
    QList<int> KeyColumns;

    // A column quoted for statements.
    const QString &SqlColumn(int index) const { return SqlColumns.at(index); }
    // The index of the column of that name (letter case aside), or -1.
    int ColumnIndex(const QString &name) const;
    // The database's spelling of a column; a name the table lacks raises
    // "Column ... does not exist in table ...".
    QString CheckedColumn(const QString &name) const;

    // Probes a table of the connection (opened). The name may come from a
    // request: it must be a table or view the database has ("Table ... does
    // not exist in the database." otherwise), and the database's spelling,
    // quoted, is what reaches SQL.
    static TableProbe Make(TConnection *connection, const QString &tableName);
};

// The dialect the connection speaks; the standard one for kinds without a
// Qt SQL connection.
TSqlDialect DialectOf(TConnection *connection);

// The open, empty probe dataset of a table: the columns as the connection's
// queries report them. Owned by the caller.
TDataSet *OpenTableProbe(TConnection *connection, const QString &checkedTable);
