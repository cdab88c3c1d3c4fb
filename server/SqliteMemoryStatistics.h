#pragma once

// SQLite counts every allocation of every connection in statistics guarded
// by one mutex of the whole process, so under many runs at once the
// connections queue on it. The program never reads those statistics: it
// turns them off at its start. Qt's SQLite driver uses the same shared
// SQLite library, so the setting reaches its connections too.
//
// True when the setting took effect; SQLite accepts it only before its
// first use in the process.
bool TurnOffSqliteMemoryStatistics();
