#pragma once

#include "platform/data/TFieldType.h"

#include <QString>

class LocalSqlEngine;

// The field type a column of an Access (.mdb) table of the given Jet
// column type is read as.
TFieldType JetFieldType(int JetColumnType);

// Reads every user table of an Access database file (system tables left
// out) into the engine, one engine table per file table, read through
// mdbtools' library. A missing, damaged or foreign file raises with a
// message naming it.
void LoadMdbTables(LocalSqlEngine &Engine, const QString &FileName);
