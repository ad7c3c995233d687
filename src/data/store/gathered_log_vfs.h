#pragma once

// The file layer the store opens its SQLite file through: the platform's own, except that the
// write-ahead log's writes that follow each other are gathered in memory and reach the file in
// large writes. SQLite writes each page of a commit into the log as two writes (the frame's header,
// then the page), so a commit of the whole catalog made some ten thousand calls into the system;
// gathered, it makes a few dozen. The log's bytes and their order stay as SQLite writes them.
//
// What is gathered reaches the file before anything could depend on it: before any read, size,
// sync, truncation or close of the log, before a write elsewhere in it, once 64 KiB are
// gathered, and when the frame that commits a transaction has been written (so that a commit that
// cannot be written fails as it would without gathering, and no reader is ever told of frames
// that are not in the file).
namespace GatheredLogVfs {

// The name to open the file with (sqlite3_open_v2's last argument); registers the layer on the
// first call. Null when it could not be registered: the platform's own layer is used then.
const char *name();

} // namespace GatheredLogVfs
