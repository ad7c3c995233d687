#include "settings_local_repository.h"

#include "data/store/app_database.h"
#include "data/store/store_queue.h"

#include <QScopeGuard>

#include <mutex>

namespace {

SettingsLocalModel firstRecord(ObjectCollection<SettingsLocalModel> collection)
{
    return collection.findFirst().value_or(SettingsLocalModel{});
}

void apply(const SettingsUpdate &update, SettingsLocalModel &record)
{
    if (update.locale)
        record.locale = update.locale;
    if (update.rates) {
        record.aedRate = update.rates->aed;
        record.rmbRate = update.rates->rmb;
        record.inrRate = update.rates->inr;
    }
    if (update.forceLogoutId)
        record.forceLogoutId = update.forceLogoutId;
    if (update.presentationMode)
        record.presentationMode = *update.presentationMode;
    if (update.roundPriceColumns)
        record.roundPriceColumns = update.roundPriceColumns;
    if (update.productPricesColFilterData)
        record.productPricesColFilterData = *update.productPricesColFilterData;
    if (update.sidebarModel)
        record.productSidebar = update.sidebarModel;
}

// The updates queued on the store's worker thread that have not ended, in the order they were
// asked for. A read applies them to what it reads: each sets the fields it gives, so applying one
// again to a record that holds it already changes nothing.
struct QueuedUpdate {
    const ObjectStore *store;
    quint64 serial;
    SettingsUpdate update;
};

std::mutex queuedLock;
QList<QueuedUpdate> queued;
quint64 lastSerial = 0;

quint64 enqueue(const ObjectStore &store, const SettingsUpdate &update)
{
    const std::lock_guard lock(queuedLock);
    queued.append({&store, ++lastSerial, update});
    return lastSerial;
}

void dequeue(quint64 serial)
{
    const std::lock_guard lock(queuedLock);
    queued.removeIf([serial](const QueuedUpdate &entry) { return entry.serial == serial; });
}

QList<SettingsUpdate> queuedFor(const ObjectStore &store)
{
    const std::lock_guard lock(queuedLock);
    QList<SettingsUpdate> updates;
    for (const QueuedUpdate &entry : std::as_const(queued)) {
        if (entry.store == &store)
            updates.append(entry.update);
    }
    return updates;
}

} // namespace

QCoro::Task<void> SettingsLocalRepository::updateSettings(SettingsUpdate update) const
{
    const auto store = AppDatabase::instance();
    const quint64 serial = enqueue(*store, update);
    const auto merge = [update](ObjectStore &worker) {
        auto collection = worker.collection<SettingsLocalModel>();
        SettingsLocalModel record = firstRecord(collection);
        apply(update, record);
        collection.put(record); // keeps its id; a new record gets one here
    };
    // Dropped from the queue on the worker thread once the transaction has ended: a read then sees
    // it stored, or, when it failed, the record as it was. Here as well, for a write that failed
    // before its transaction began.
    const auto dropped = qScopeGuard([serial] { dequeue(serial); });
    const auto ended = [serial] { dequeue(serial); };
    co_await StoreQueue::write<SettingsLocalModel>(store, merge, ended);
}

SettingsLocalModel SettingsLocalRepository::model() const
{
    const auto store = AppDatabase::instance();
    // Taken before the read: an update that ends meanwhile is then either read or applied here.
    const QList<SettingsUpdate> updates = queuedFor(*store);
    SettingsLocalModel record = firstRecord(store->collection<SettingsLocalModel>());
    for (const SettingsUpdate &update : updates)
        apply(update, record);
    return record;
}

ExchangeRates SettingsLocalRepository::getExchangeRates() const
{
    const SettingsLocalModel record = model();
    return {record.aedRate, record.rmbRate, record.inrRate};
}
