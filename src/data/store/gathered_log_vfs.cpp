#include "gathered_log_vfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <new>
#include <string>
#include <vector>

namespace {

// Gathered bytes are written out once there are this many, and a write out takes at most this
// many bytes per call: the platform's layer writes less than 128 KiB per call.
constexpr size_t gatheredLimit = 64 * 1024;

// A log frame's header: its second 4-byte word (big-endian) is the database size in pages on the
// frame that commits a transaction, 0 on every other frame.
constexpr int frameHeaderSize = 24;

sqlite3_vfs *platformVfs = nullptr;
sqlite3_vfs gatheringVfs;

// An open log: its own methods first (SQLite sees this), the platform's file after it.
struct GatheredLog {
    sqlite3_file base;
    sqlite3_file *file = nullptr;
    // The log's name: the connections of one store each have a log open under it.
    std::string name;
    std::vector<char> gathered;
    sqlite3_int64 gatheredAt = 0;
    // Where the last write ended: only a write from there on is gathered.
    sqlite3_int64 end = -1;
    // The last write gathered was a frame's header; and that of the frame that commits a
    // transaction, whose page, written next, ends the commit.
    bool frameHeaderLast = false;
    bool commitFrameNext = false;
};

GatheredLog &logOf(sqlite3_file *file)
{
    return *reinterpret_cast<GatheredLog *>(file);
}

// Every open log, and the lock of what each has gathered. What a connection gathered and had not
// written when its transaction ended without a commit (pages it spilled) belongs to no one; once
// another connection writes into the same log, those bytes must never reach the file after its
// frames. So a connection that starts writing drops what the other connections of its log hold
// (all of it such bytes: a commit writes out everything before it), under the lock that every
// write out takes.
//
// Both live until the process ends: a store still open at exit closes its logs after every
// function's statics made later than its own are gone.
std::mutex &logsLock()
{
    static auto *const lock = new std::mutex;
    return *lock;
}

std::vector<GatheredLog *> &openLogs()
{
    static auto *const logs = new std::vector<GatheredLog *>;
    return *logs;
}

void dropOthers(const GatheredLog &writer)
{
    for (GatheredLog *other : openLogs()) {
        if (other != &writer && !other->gathered.empty() && other->name == writer.name) {
            other->gathered.clear();
            other->frameHeaderLast = false;
            other->commitFrameNext = false;
        }
    }
}

int writeOut(GatheredLog &log)
{
    if (log.gathered.empty())
        return SQLITE_OK;
    int rc = SQLITE_OK;
    for (size_t done = 0; done < log.gathered.size() && rc == SQLITE_OK; done += gatheredLimit) {
        const size_t piece = std::min(gatheredLimit, log.gathered.size() - done);
        rc = log.file->pMethods->xWrite(log.file, log.gathered.data() + done, int(piece),
                                        log.gatheredAt + sqlite3_int64(done));
    }
    log.gathered.clear();
    log.frameHeaderLast = false;
    log.commitFrameNext = false;
    return rc;
}

int writeOutLocked(GatheredLog &log)
{
    const std::lock_guard lock(logsLock());
    return writeOut(log);
}

bool committingHeader(const void *bytes, int amount)
{
    if (amount != frameHeaderSize)
        return false;
    const auto *b = static_cast<const unsigned char *>(bytes);
    return (b[4] | b[5] | b[6] | b[7]) != 0;
}

int logClose(sqlite3_file *f)
{
    GatheredLog &log = logOf(f);
    std::unique_lock lock(logsLock());
    const int written = writeOut(log);
    auto &logs = openLogs();
    logs.erase(std::remove(logs.begin(), logs.end(), &log), logs.end());
    lock.unlock();
    const int closed = log.file->pMethods->xClose(log.file);
    log.~GatheredLog();
    return written != SQLITE_OK ? written : closed;
}

int logRead(sqlite3_file *f, void *out, int amount, sqlite3_int64 offset)
{
    GatheredLog &log = logOf(f);
    if (const int rc = writeOutLocked(log); rc != SQLITE_OK)
        return rc;
    return log.file->pMethods->xRead(log.file, out, amount, offset);
}

int logWrite(sqlite3_file *f, const void *bytes, int amount, sqlite3_int64 offset)
{
    GatheredLog &log = logOf(f);
    const std::lock_guard lock(logsLock());
    const bool endsCommit = log.commitFrameNext;
    const bool pageOfFrame = log.frameHeaderLast;
    log.commitFrameNext = false;
    log.frameHeaderLast = false;
    const auto writeAsItStands = [&] {
        dropOthers(log);
        if (const int rc = writeOut(log); rc != SQLITE_OK)
            return rc;
        log.end = offset + amount;
        return log.file->pMethods->xWrite(log.file, bytes, amount, offset);
    };
    // Only frames appended as SQLite writes them, a header and then its page, are gathered. Any
    // other write (the log's own header, a page rewritten in place, a checksum made again, a form
    // of writing this layer does not know) goes to the file at once, after what was gathered.
    const bool frameHeader = amount == frameHeaderSize;
    if (offset != log.end || !(frameHeader || pageOfFrame))
        return writeAsItStands();
    if (log.gathered.empty()) {
        dropOthers(log);
        log.gatheredAt = offset;
    }
    try {
        const auto *from = static_cast<const char *>(bytes);
        log.gathered.insert(log.gathered.end(), from, from + amount);
    } catch (const std::bad_alloc &) {
        return writeAsItStands();
    }
    log.end = offset + amount;
    if (frameHeader) {
        log.frameHeaderLast = true;
        log.commitFrameNext = committingHeader(bytes, amount);
        return SQLITE_OK;
    }
    if (endsCommit || log.gathered.size() >= gatheredLimit)
        return writeOut(log);
    return SQLITE_OK;
}

int logTruncate(sqlite3_file *f, sqlite3_int64 size)
{
    GatheredLog &log = logOf(f);
    if (const int rc = writeOutLocked(log); rc != SQLITE_OK)
        return rc;
    return log.file->pMethods->xTruncate(log.file, size);
}

int logSync(sqlite3_file *f, int flags)
{
    GatheredLog &log = logOf(f);
    if (const int rc = writeOutLocked(log); rc != SQLITE_OK)
        return rc;
    return log.file->pMethods->xSync(log.file, flags);
}

int logFileSize(sqlite3_file *f, sqlite3_int64 *size)
{
    GatheredLog &log = logOf(f);
    if (const int rc = writeOutLocked(log); rc != SQLITE_OK)
        return rc;
    return log.file->pMethods->xFileSize(log.file, size);
}

int logLock(sqlite3_file *f, int level)
{
    return logOf(f).file->pMethods->xLock(logOf(f).file, level);
}

int logUnlock(sqlite3_file *f, int level)
{
    return logOf(f).file->pMethods->xUnlock(logOf(f).file, level);
}

int logCheckReservedLock(sqlite3_file *f, int *out)
{
    return logOf(f).file->pMethods->xCheckReservedLock(logOf(f).file, out);
}

int logFileControl(sqlite3_file *f, int op, void *arg)
{
    GatheredLog &log = logOf(f);
    if (const int rc = writeOutLocked(log); rc != SQLITE_OK)
        return rc;
    return log.file->pMethods->xFileControl(log.file, op, arg);
}

int logSectorSize(sqlite3_file *f)
{
    return logOf(f).file->pMethods->xSectorSize(logOf(f).file);
}

int logDeviceCharacteristics(sqlite3_file *f)
{
    return logOf(f).file->pMethods->xDeviceCharacteristics(logOf(f).file);
}

int logShmMap(sqlite3_file *f, int region, int size, int extend, void volatile **out)
{
    return logOf(f).file->pMethods->xShmMap(logOf(f).file, region, size, extend, out);
}

int logShmLock(sqlite3_file *f, int offset, int n, int flags)
{
    return logOf(f).file->pMethods->xShmLock(logOf(f).file, offset, n, flags);
}

void logShmBarrier(sqlite3_file *f)
{
    logOf(f).file->pMethods->xShmBarrier(logOf(f).file);
}

int logShmUnmap(sqlite3_file *f, int deleteFlag)
{
    return logOf(f).file->pMethods->xShmUnmap(logOf(f).file, deleteFlag);
}

int logFetch(sqlite3_file *f, sqlite3_int64 offset, int amount, void **out)
{
    GatheredLog &log = logOf(f);
    if (const int rc = writeOutLocked(log); rc != SQLITE_OK)
        return rc;
    return log.file->pMethods->xFetch(log.file, offset, amount, out);
}

int logUnfetch(sqlite3_file *f, sqlite3_int64 offset, void *page)
{
    return logOf(f).file->pMethods->xUnfetch(logOf(f).file, offset, page);
}

const sqlite3_io_methods logMethods = {
    3,
    logClose,
    logRead,
    logWrite,
    logTruncate,
    logSync,
    logFileSize,
    logLock,
    logUnlock,
    logCheckReservedLock,
    logFileControl,
    logSectorSize,
    logDeviceCharacteristics,
    logShmMap,
    logShmLock,
    logShmBarrier,
    logShmUnmap,
    logFetch,
    logUnfetch,
};

// Every file but a log is the platform's file as it stands, at the start of SQLite's room; a log
// gets the gathering methods there and the platform's file after them.
int openFile(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    if (!(flags & SQLITE_OPEN_WAL))
        return platformVfs->xOpen(platformVfs, name, file, flags, outFlags);
    auto *log = new (file) GatheredLog;
    log->base.pMethods = nullptr;
    log->file = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + sizeof(GatheredLog));
    const int rc = platformVfs->xOpen(platformVfs, name, log->file, flags, outFlags);
    if (rc != SQLITE_OK || !log->file->pMethods || log->file->pMethods->iVersion < 3) {
        // A file the platform opened without the methods the log needs is closed again.
        if (rc == SQLITE_OK && log->file->pMethods)
            log->file->pMethods->xClose(log->file);
        log->~GatheredLog();
        file->pMethods = nullptr;
        return rc == SQLITE_OK ? SQLITE_CANTOPEN : rc;
    }
    try {
        log->name = name ? name : "";
        const std::lock_guard lock(logsLock());
        openLogs().push_back(log);
    } catch (const std::bad_alloc &) {
        log->file->pMethods->xClose(log->file);
        log->~GatheredLog();
        file->pMethods = nullptr;
        return SQLITE_NOMEM;
    }
    log->base.pMethods = &logMethods;
    return SQLITE_OK;
}

} // namespace

const char *GatheredLogVfs::name()
{
    static const char *const registered = []() -> const char * {
        platformVfs = sqlite3_vfs_find(nullptr);
        if (!platformVfs || platformVfs->iVersion < 1)
            return nullptr;
        gatheringVfs = *platformVfs;
        gatheringVfs.zName = "vtx-gathered-log";
        gatheringVfs.pNext = nullptr;
        gatheringVfs.szOsFile = int(sizeof(GatheredLog)) + platformVfs->szOsFile;
        gatheringVfs.xOpen = openFile;
        if (sqlite3_vfs_register(&gatheringVfs, 0) != SQLITE_OK)
            return nullptr;
        return gatheringVfs.zName;
    }();
    return registered;
}
