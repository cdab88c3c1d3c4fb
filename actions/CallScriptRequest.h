#pragma once

#include <QString>
#include <QStringList>

// The requests by which the call-script action hands work to another
// script, in the JSON form of protocol 2, written compactly with the keys in
// the order the called scripts read them.

// A "Save" ("insert") request with one row: every parameter line's name as
// key with its (already expanded) value.
QString CallScriptSaveRequest(const QStringList &namesAndValues);

// A "Search" request asking for the result fields as "Columns", with the
// parameter lines as the "script" text (each line ended by CR LF).
QString CallScriptSearchRequest(const QStringList &resultFields, const QStringList &parameterLines);
