#pragma once

// The file layer the store opens its SQLite file through: the platform's own, except that the
// frames SQLite appends to the write-ahead log one after the other are gathered in memory and
// reach the file in large writes. SQLite writes each frame as two writes (its header, then its
// page), so a commit of the whole catalog made some ten thousand calls into the system; gathered,
// it makes a few hundred. The log's bytes and their order stay as SQLite writes them.
//
// What is gathered reaches the file before anything could depend on it: before any read, size,
// sync, truncation or close of the log, before a write elsewhere in it, once 64 KiB are
// gathered, and when the frame that commits a transaction has been written (so that a commit that
// cannot be written fails as it would without gathering, and no reader is ever told of frames
// that are not in the file). What a transaction that ended without a commit left gathered is
// dropped once another connection writes into the log, and never written after it.
namespace GatheredLogVfs {

// The name to open the file with (sqlite3_open_v2's last argument); registers the layer on the
// first call. Null when it could not be registered: the platform's own layer is used then.
const char *name();

} // namespace GatheredLogVfs
