#pragma once

#include <QStringList>

class QSqlDatabase;

// Keeping a PostgreSQL session between runs: what a run leaves in it is
// cleared as DISCARD ALL clears it, except that prepared statements and
// cached plans stay (the driver frees its statements when their queries go,
// and would fail on one freed under it) and that the settings the driver
// made when it opened the session are put back.

// The parameters the session has set for itself (name and value, in turn):
// taken right after it opened, they are the driver's own (DateStyle,
// client_encoding, bytea_output).
QStringList PostgresSessionDefaults(const QSqlDatabase &database);

// Rolls back an open or failed transaction, closes cursors, returns to the
// session's user, resets every parameter and sets the defaults again, stops
// listening, releases advisory locks and drops temporary tables and sequence
// state. Raises when a step fails.
void ResetPostgresSession(const QSqlDatabase &database, const QStringList &defaults);
