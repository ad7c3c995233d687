#pragma once

// SQLite's process-wide settings, made before its first use in the process.
namespace SqliteSetup {

// Called before every first opening of a database (the store's, the quick check's). SQLite keeps
// no count of the memory it allocates: with the count, every allocation and release of every
// connection takes one lock for the whole process, so the UI thread's reads waited behind the
// store thread's (a start read the settings on the UI thread while the store thread read the
// catalog, and sat up to 10 ms on that lock whenever its holder waited for a core). The count
// serves only SQLite's memory figures and heap limits, which the app does not use. Settings
// SQLite no longer takes, once something has used it, are left as they are.
void applyOnce();

} // namespace SqliteSetup
