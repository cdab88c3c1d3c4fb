#pragma once

#include <QString>

// The SQL flavours the connections speak, for the few texts that differ:
// how an identifier is quoted and how a failed statement affects an open
// transaction.
enum TSqlDialect {
    sdStandard,   // double quotes (ODBC sources of unknown kind)
    sdSQLite,
    sdPostgreSQL,
    sdMySQL,      // backquotes
    sdMSSQL,      // square brackets
    sdOracle,
    sdInterbase,
    sdAccess,     // square brackets
};

// The dialect of a Qt SQL driver name ("QSQLITE", "QPSQL", ...).
TSqlDialect SqlDialectForDriver(const QString &driverName);

// One identifier enclosed in the dialect's quotes, the closing quote
// character doubled inside, so any text is one safe name.
QString QuoteIdentifier(TSqlDialect dialect, const QString &name);

// A possibly qualified name ("schema.table"): each part split at "."
// outside quotes is quoted unless it already is.
QString QuoteQualifiedName(TSqlDialect dialect, const QString &name);

// A name the user typed, made safe for a statement with the least change:
// a plain identifier (ASCII letter or "_", then letters, digits, "_") stays
// as it is, so the server folds its case as it always did; anything else is
// quoted. Qualified names are handled part by part, quoted parts kept.
QString SafeIdentifier(TSqlDialect dialect, const QString &name);
QString SafeQualifiedName(TSqlDialect dialect, const QString &name);

// Whether a failed statement spoils the whole transaction (PostgreSQL), so
// work that must go on after a failure puts each step in a savepoint.
bool FailedStatementAbortsTransaction(TSqlDialect dialect);
