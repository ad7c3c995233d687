#pragma once

#include <QStringList>

#include <memory>

class ObjectStore;
class SchemaInfo;
namespace QCoro {
template<typename T>
class Task;
}

// The app's one object database: opened once at start-up in the data folder under the name
// "VANTORIX Desk", with the fifteen collections in their fixed order and a size limit of
// 10,240 MiB. A collection whose record type has registered its schema (CollectionRegistry) is
// opened with it; any other is opened by name only and joins with its full schema once its record
// type registers.
class AppDatabase final {
public:
    static constexpr const char *instanceName = "VANTORIX Desk";
    static constexpr qint64 maxSizeMiB = 10240;

    [[nodiscard]] static QStringList collectionNames();
    // The fifteen schemas in order, registered ones or frames.
    [[nodiscard]] static QList<const SchemaInfo *> schemas();
    // Opens the instance in the folder; fails when one is open or the folder is unusable. A store
    // whose last run ended cleanly (markEndedCleanly) is trusted as it stands; one that a run left
    // without that (a killed or crashed app) is read in full first, and set aside when damaged.
    static void load(const QString &folder);
    // Notes that this run ends cleanly: its event loop is done and the store stays open until the
    // process ends. Not when a check of this run found the store damaged.
    static void markEndedCleanly();
    // Whether the last load checked the store in full before opening it.
    [[nodiscard]] static bool checkedAtLoad();
    // Checks every page of the open store on a worker thread with a connection of its own, beside
    // the app's work; true when it is damaged. A damaged store is then no longer noted as ended
    // cleanly, so the next load sets it aside.
    static QCoro::Task<bool> checkOpenStore();
    // Whether the last load found a store file that was not a database and set it aside (once:
    // reading it clears it), for the start to say so.
    [[nodiscard]] static bool takeStoreSetAside();
    // The open instance; throws ObjectStoreError when none is open.
    [[nodiscard]] static std::shared_ptr<ObjectStore> instance();

    // Whether an error's text means a damaged database file.
    [[nodiscard]] static bool isLocalDbCorrupted(const QString &text);
    // The corruption flag of this run (not stored), set when an error counts as a corruption.
    static void setCorruptionSeen(bool seen);
    [[nodiscard]] static bool corruptionSeen();
    // When a corruption was seen: empties the products with the open orders, the datasheets and
    // both guide collections (each in a transaction of its own), then clears the flag. A failure
    // stops there, keeps the flag and is rethrown.
    static QCoro::Task<void> repairCorruptedLocalDB();
    // The exit request's answer: waits for the repair, reports a failure of it, always allows.
    static QCoro::Task<bool> answerExitRequest();
};
