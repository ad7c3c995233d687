#include "app_database.h"

#include "core/app_workers.h"
#include "data/store/collection_registry.h"
#include "data/store/object_store.h"
#include "data/store/object_store_error.h"
#include "data/store/schema_info.h"
#include "data/store/sqlite_setup.h"
#include "data/store/store_queue.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <utility>

#include <QCoroFuture>
#include <QCoroTask>
#include <QDebug>
#include <QScopeGuard>

#include <map>

#include <sqlite3.h>

namespace {

bool corruptionFlag = false;

const QStringList &names()
{
    static const QStringList list{
        QStringLiteral("GalleryVideoLocalModelV2"), QStringLiteral("GalleryImageLocalModelV2"),
        QStringLiteral("OpenOrderLocalModel"),      QStringLiteral("ProductLocalModelV2"),
        QStringLiteral("CLIGuideLocalModelV2"),     QStringLiteral("GUIGuideLocalModelV2"),
        QStringLiteral("DatasheetLocalModelV2"),    QStringLiteral("FavoriteProducts"),
        QStringLiteral("SettingsLocalModel"),       QStringLiteral("LoginLocalModel"),
        QStringLiteral("ProductFiltersLocalModel"), QStringLiteral("RecentHistoryLocalModel"),
        QStringLiteral("PartnerProductLocalModel"), QStringLiteral("CRMLocalModel"),
        QStringLiteral("NotificationLocalModel"),
    };
    return list;
}

const SchemaInfo *frameOf(const QString &name)
{
    static std::map<QString, std::unique_ptr<FrameSchema>> frames;
    auto &frame = frames[name];
    if (!frame)
        frame = std::make_unique<FrameSchema>(name);
    return frame.get();
}

// Drops the collections' tables and makes them again in one write transaction on the store's
// worker thread: a damaged table goes with its pages, not only its rows. Reads of them queue
// behind it until it has ended.
QCoro::Task<void> recreateInOneTransaction(std::shared_ptr<ObjectStore> store, QStringList collections)
{
    QList<const SchemaInfo *> schemas;
    for (const QString &name : std::as_const(collections)) {
        if (const SchemaInfo *schema = store->collectionNamed(name))
            schemas.append(schema);
    }
    auto pending = std::make_shared<StoreQueue::PendingWrite>(*store, schemas);
    const auto work = [collections, pending](ObjectStore &worker) {
        const auto ended = qScopeGuard([&] { pending->release(); });
        worker.recreateCollections(collections);
        return true;
    };
    co_await StoreWorker::onWorker<bool>(std::move(store), work);
}

} // namespace

QStringList AppDatabase::collectionNames()
{
    return names();
}

QList<const SchemaInfo *> AppDatabase::schemas()
{
    QList<const SchemaInfo *> list;
    for (const QString &name : names()) {
        const SchemaInfo *registered = CollectionRegistry::find(name);
        list.append(registered ? registered : frameOf(name));
    }
    return list;
}

namespace {

bool &storeSetAsideFlag()
{
    static bool setAside = false;
    return setAside;
}

// A file that holds bytes but not SQLite's header is no store of ours.
bool isForeignFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(16);
    return !head.isEmpty() && head != QByteArray("SQLite format 3\0", 16);
}

// A store with SQLite's header whose body the quick check finds damaged (or cannot read at all).
bool failsQuickCheck(const QString &path)
{
    if (!QFileInfo(path).isFile() || QFileInfo(path).size() == 0)
        return false;
    SqliteSetup::applyOnce();
    sqlite3 *db = nullptr;
    bool damaged = true;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt *statement = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW) {
            const auto *answer = reinterpret_cast<const char *>(sqlite3_column_text(statement, 0));
            damaged = !answer || qstrcmp(answer, "ok") != 0;
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return damaged;
}

// Why the store at `path` cannot be opened as it stands; empty when it can (or is not there).
// Its body is read in full only when `checkBody`.
QString unusableStore(const QString &path, bool checkBody)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QStringLiteral("a folder");
    if (isForeignFile(path))
        return QStringLiteral("not a database");
    if (checkBody && failsQuickCheck(path))
        return QStringLiteral("damaged");
    return {};
}

// The mark of a store in use, beside it: made as the store opens and removed when the run ends
// cleanly. A mark found at a load was left by a run that did not.
QString inUseMark(const QString &path)
{
    return path + QStringLiteral("-open");
}

// Keeps the store at `path` (with its journal) under a dated name beside it.
void setAside(const QString &path, const QString &why)
{
    const QString aside = path + QStringLiteral(".unreadable-")
                          + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    if (!QDir().rename(path, aside))
        return;
    for (const char *journal : {"-wal", "-shm"}) {
        const QString file = path + QLatin1String(journal);
        if (QFileInfo::exists(file) && !QDir().rename(file, aside + QLatin1String(journal)))
            QFile::remove(file);
    }
    storeSetAsideFlag() = true;
    qWarning().noquote() << "The store was" << why << "and is kept as" << aside;
}

struct LoadState {
    bool checkedAtLoad = false;
    bool damageFound = false; // by a check of the open store
};

LoadState &loadState()
{
    static LoadState state;
    return state;
}

} // namespace

void AppDatabase::load(const QString &folder)
{
    const QString name = QString::fromLatin1(instanceName);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".sqlite"));
    // A store that is not a database, a damaged one or a folder in its place would fail every
    // start: it is kept under a dated name (with its journal) beside the new store, and the start
    // goes on with an empty one. Reading every page of a large store takes longer than the rest of
    // the start before the first window, so the pages are read here only when the last run did not
    // end cleanly, or when a store that ended cleanly fails to open as damaged; otherwise
    // checkOpenStore reads them beside the app's work.
    const QString mark = inUseMark(path);
    const bool leftOpen = QFileInfo::exists(mark);
    loadState() = {leftOpen, false};
    if (const QString why = unusableStore(path, leftOpen); !why.isEmpty())
        setAside(path, why);
    {
        QFile inUse(mark);
        (void)inUse.open(QIODevice::WriteOnly); // a folder that takes no file takes no store either
    }
    const ObjectStore::Options options{name, folder, schemas(), maxSizeMiB};
    try {
        ObjectStore::open(options);
    } catch (const ObjectStoreError &error) {
        if (leftOpen || !error.isCorruption() || !failsQuickCheck(path))
            throw;
        loadState().checkedAtLoad = true;
        setAside(path, QStringLiteral("damaged"));
        ObjectStore::open(options);
    }
}

void AppDatabase::markEndedCleanly()
{
    const auto store = ObjectStore::instance(QString::fromLatin1(instanceName));
    if (store && !loadState().damageFound)
        QFile::remove(inUseMark(store->filePath()));
}

bool AppDatabase::checkedAtLoad()
{
    return loadState().checkedAtLoad;
}

QCoro::Task<bool> AppDatabase::checkOpenStore()
{
    const QString path = instance()->filePath();
    // Made before it is awaited: a closure inside the co_await would be a temporary of it, which
    // g++ 12 destroys twice.
    QFuture<bool> checking = AppWorkers::run([path] { return failsQuickCheck(path); });
    const bool damaged = co_await checking;
    if (damaged) {
        loadState().damageFound = true;
        qWarning().noquote() << "The store is damaged and is set aside at the next start:" << path;
    }
    co_return damaged;
}

bool AppDatabase::takeStoreSetAside()
{
    return std::exchange(storeSetAsideFlag(), false);
}

std::shared_ptr<ObjectStore> AppDatabase::instance()
{
    return ObjectStore::require(QString::fromLatin1(instanceName));
}

bool AppDatabase::isLocalDbCorrupted(const QString &text)
{
    const QString lower = text.toLower();
    return lower.contains(QString::fromLatin1(ObjectStoreError::typeName).toLower())
           && lower.contains(QString::fromLatin1(ObjectStoreError::corruptionCode).toLower());
}

void AppDatabase::setCorruptionSeen(bool seen)
{
    corruptionFlag = seen;
}

bool AppDatabase::corruptionSeen()
{
    return corruptionFlag;
}

QCoro::Task<void> AppDatabase::repairCorruptedLocalDB()
{
    if (!corruptionFlag)
        co_return;
    const auto store = instance();
    static const QList<QStringList> damaged{
        {QStringLiteral("ProductLocalModelV2"), QStringLiteral("OpenOrderLocalModel")},
        {QStringLiteral("DatasheetLocalModelV2")},
        {QStringLiteral("CLIGuideLocalModelV2")},
        {QStringLiteral("GUIGuideLocalModelV2")},
    };
    for (const QStringList &collections : damaged)
        co_await recreateInOneTransaction(store, collections);
    corruptionFlag = false;
}

QCoro::Task<bool> AppDatabase::answerExitRequest()
{
    try {
        co_await repairCorruptedLocalDB();
    } catch (const std::exception &error) {
        qWarning().noquote() << "Database repair before exit failed:" << error.what();
    }
    co_return true;
}
