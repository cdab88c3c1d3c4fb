#pragma once

#include "platform/data/TFieldDefs.h"

#include <QString>
#include <QStringList>

// The rules of the define-table and define-field dialogs of the local-table
// kind, without widgets.

// The type names the define-field dialog lists: "String", "Integer",
// "Float", "Boolean", "Date", "Time", "DateTime".
const QStringList &LocalFieldTypeNames();

// The field type of a listed name (letter case ignored); any other name is
// ftString.
TFieldType LocalFieldType(const QString &TypeName);
// The name a field type shows in the dialogs: its name without the "ft"
// prefix ("String", "WideString" ...).
QString LocalFieldTypeName(TFieldType Type);

// The column of a dialog row: type as LocalFieldType reads it, size from
// its text (0 when empty or not a number), not required.
TFieldDef LocalFieldDefOfRow(const QString &Name, const QString &TypeName, const QString &SizeText);

// What the define-field dialog says when OK is pressed: the first failing
// check's message, in the dialog's order; empty when the field is fine.
// The size is checked for "String" only.
QString CheckLocalField(const QString &Name, const QString &TypeName, const QString &SizeText);
