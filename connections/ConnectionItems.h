#pragma once

#include <QList>
#include <QString>

// One "name=value" item of a connection string. Raw is the value as
// written (braces or quotes kept), Value the value they enclose.
struct ConnectionItem
{
    QString Name;
    QString Value;
    QString Raw;
    // False for an item without "=".
    bool HasValue = false;
};

// The items of a connection string, split at ";" outside braces and
// quotes, so that a value like {a;b} or "Excel 8.0;HDR=Yes" stays one
// item. Names are trimmed; empty items are left out. A value in braces
// gives its text with "}}" read as "}"; one in double or single quotes its
// text with the doubled quote read as one.
QList<ConnectionItem> SplitConnectionString(const QString &ConnectionString);

// The value of the first item of that name (letter case ignored); empty
// when there is none.
QString ConnectionItemValue(const QList<ConnectionItem> &Items, const QString &Name);
