/*
 * Runs the configuration in a static initialiser, so concurrent callers wait and it happens once.
 */
#include "sqlite_setup.h"

#include <sqlite3.h>

void SqliteSetup::applyOnce()
{
    static const bool applied = [] { return sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK; }();
    (void)applied;
}
