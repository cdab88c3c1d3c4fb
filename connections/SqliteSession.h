#pragma once

class QSqlDatabase;
class SqlDatabaseHandle;

// An open SQLite session of the SQLite kind, as sessions are kept between
// runs. These run on every run's open and end, so they talk to SQLite
// directly or through a statement kept prepared, never parsing one anew when
// there is nothing to change.

// Turns PRAGMA read_uncommitted on in a new session, and in a kept one
// again only when a statement of an earlier run set it: setting a flag makes
// SQLite prepare every statement kept with the session anew. A new session
// gets an authorizer that allows everything and notes such statements when
// they are prepared (on the session's thread).
void SetSqliteReadUncommitted(const QSqlDatabase &database, bool newSession);

// Clears what a run left in the session, so that it can serve the next run
// as a new one would: an open transaction is rolled back, temporary tables,
// views and triggers are dropped (and the temporary AUTOINCREMENT counters
// emptied), attached databases are detached. Settings a run changed with
// PRAGMA stay. Raises when the session cannot be cleared: among others when
// a statement of the run is still open (more statements than those the
// handle keeps prepared, or one in the middle of a reading: a one-way query
// whose dataset outlives the run), or when its file moved. The statement
// that lists the temporary objects is kept prepared with the handle's
// statements, so that clearing a session costs no parse.
void ResetSqliteSession(const SqlDatabaseHandle &handle);

// Whether the file the session reads is no longer the one at its path (the
// file was deleted or another was renamed over it): a session kept for the
// old file would go on reading it.
bool SqliteSessionFileMoved(const QSqlDatabase &database);
