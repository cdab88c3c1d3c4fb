#pragma once

#include <QList>
#include <QPair>
#include <QString>

// An ODBC connection string from attribute names and values. A value that
// holds a character with a meaning in the string (";", "{", "}", "=" or
// blanks at either end) is enclosed in braces with "}" doubled, so no
// setting can add or change another attribute. Empty values are left out.
QString OdbcConnectionString(const QList<QPair<QString, QString>> &attributes);
