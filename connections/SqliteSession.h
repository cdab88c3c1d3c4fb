#pragma once

class QSqlDatabase;

// An open SQLite session of the SQLite kind, as sessions are kept between
// runs.

// Clears what a run left in the session, so that it can serve the next run
// as a new one would: an open transaction is rolled back, temporary tables,
// views and triggers are dropped (and the temporary AUTOINCREMENT counters
// emptied), attached databases are detached. Settings a run changed with
// PRAGMA stay. Raises when the session cannot be cleared: among others when
// a statement of the run is still open (a one-way query not read to its
// end, whose dataset outlives the run), or when its file moved.
void ResetSqliteSession(const QSqlDatabase &database);

// Whether the file the session reads is no longer the one at its path (the
// file was deleted or another was renamed over it). With the shared cache a
// new session of the path joins the cache of the file that another open
// session still holds, so it reads the old file: such a session must not be
// used.
bool SqliteSessionFileMoved(const QSqlDatabase &database);
