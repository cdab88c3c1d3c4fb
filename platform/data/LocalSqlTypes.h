#pragma once

#include "core/values/Variant.h"
#include "platform/data/TFieldDefs.h"

#include <QString>
#include <QVariant>

// How the in-memory SQL engine keeps dataset columns in SQLite. A column is
// created with a declared type named after its field type ("VARCHAR(50)",
// "INTEGER", "BOOLEAN", "DATE", "CURRENCY" ...), and a query's result column
// that carries such a declared type reads back as that field type, so a
// table's columns survive the trip through SQL. Every date kind is stored as
// the text "yyyy-mm-dd hh:nn:ss.zzz" (a time of day on 1899-12-30), as
// date-time parameters are bound, so stored and bound values compare equal;
// Booleans are stored as 1 and 0.

// The declared type of a column; empty for field types without one (the
// column then keeps every value as given).
QString LocalSqlDeclaredType(const TFieldDef &Def);

// The field definition a declared type stands for (also the usual names a
// statement may use: INT, TEXT, REAL, BIT ...); ftUnknown when the engine
// does not know the type.
TFieldDef LocalSqlFieldDef(const QString &Name, const QString &DeclaredType);

// The value to bind for a column of that type: converted by the value rules
// first (raising EConvertError when it cannot be), then in its stored form.
QVariant LocalSqlBindValue(TFieldType Type, const Variant &Value);

// A stored value of a column of that type as the dataset gives it. A value
// that does not convert (text in a number column, written by a statement)
// is given as it was read.
Variant LocalSqlResultValue(TFieldType Type, const QVariant &Value);
