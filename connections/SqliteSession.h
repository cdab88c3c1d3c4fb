#pragma once

class QSqlDatabase;

// An open SQLite session of the SQLite kind, as sessions are kept between
// runs. These talk to SQLite directly, without Qt's query objects: they run
// on every run's open and end.

// Runs a statement that answers no rows (a session setting); raises with
// SQLite's message.
void RunSqliteStatement(const QSqlDatabase &database, const char *sql);

// Clears what a run left in the session, so that it can serve the next run
// as a new one would: an open transaction is rolled back, temporary tables,
// views and triggers are dropped (and the temporary AUTOINCREMENT counters
// emptied), attached databases are detached. Settings a run changed with
// PRAGMA stay. Raises when the session cannot be cleared: among others when
// a statement of the run is still open (more statements than the
// keptStatements kept prepared with the session, or one in the middle of a
// reading: a one-way query whose dataset outlives the run), or when its file
// moved.
void ResetSqliteSession(const QSqlDatabase &database, int keptStatements);

// Whether the file the session reads is no longer the one at its path (the
// file was deleted or another was renamed over it): a session kept for the
// old file would go on reading it.
bool SqliteSessionFileMoved(const QSqlDatabase &database);
