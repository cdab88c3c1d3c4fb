/*
 * Makes one sqlite3_config call, which is not thread-safe, and reports its success.
 */
#include "server/SqliteMemoryStatistics.h"

#include <sqlite3.h>

bool TurnOffSqliteMemoryStatistics()
{
    return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;
}
