#include "recent_history_local_repository.h"

#include "data/store/store_queue.h"

namespace {

using Ordered = QList<RecentOrderedCustomerLocalModel>;
using Quoted = QList<RecentQuotedCustomerLocalModel>;

// Changes the first stored record in one write transaction on the store's worker thread; without
// one, an add starts a new record and a removal does nothing.
template <class Change>
QCoro::Task<void> updateRecord(std::shared_ptr<ObjectStore> store, Change change, bool createWhenMissing = true)
{
    co_await StoreQueue::write<RecentHistoryLocalModel>(std::move(store), [change, createWhenMissing](ObjectStore &worker) {
        auto records = worker.collection<RecentHistoryLocalModel>();
        std::optional<RecentHistoryLocalModel> record = records.findFirst();
        if (!record && !createWhenMissing)
            return;
        RecentHistoryLocalModel changed = record.value_or(RecentHistoryLocalModel{});
        change(changed);
        records.put(changed);
    });
}

template <class E>
void removeCustomer(QList<E> &list, const QString &customerId)
{
    list.removeIf([&](const E &entry) { return entry.customerId == customerId; });
}

template <class E>
void removeOld(QList<E> &list, const QDateTime &now)
{
    list.removeIf([&](const E &entry) {
        return entry.createdAt.secsTo(now) / 3600 >= RecentHistoryLocalRepository::maxAgeHours;
    });
}

} // namespace

QCoro::Task<std::optional<RecentHistoryLocalModel>> RecentHistoryLocalRepository::getRecentHistory()
{
    co_return co_await StoreQueue::read<RecentHistoryLocalModel>(
        _db.get(), [](ObjectStore &store) { return store.collection<RecentHistoryLocalModel>().findFirst(); });
}

QCoro::Task<void> RecentHistoryLocalRepository::addQuotedCustomer(RecentQuotedCustomerLocalModel entry)
{
    co_await updateRecord(_db.get(), [entry](RecentHistoryLocalModel &record) { record.quotedCustomers.prepend(entry); });
}

QCoro::Task<void> RecentHistoryLocalRepository::addOrderedCustomer(RecentOrderedCustomerLocalModel entry)
{
    co_await updateRecord(_db.get(), [entry](RecentHistoryLocalModel &record) { record.orderedCustomers.prepend(entry); });
}

QCoro::Task<void> RecentHistoryLocalRepository::deleteQuotedCustomer(QString customerId)
{
    co_await updateRecord(
        _db.get(), [customerId](RecentHistoryLocalModel &record) { removeCustomer(record.quotedCustomers, customerId); },
        false);
}

QCoro::Task<void> RecentHistoryLocalRepository::deleteOrderedCustomer(QString customerId)
{
    co_await updateRecord(
        _db.get(), [customerId](RecentHistoryLocalModel &record) { removeCustomer(record.orderedCustomers, customerId); },
        false);
}

QCoro::Task<void> RecentHistoryLocalRepository::replaceQuotedCustomer(RecentQuotedCustomerLocalModel entry)
{
    co_await updateRecord(_db.get(), [entry](RecentHistoryLocalModel &record) {
        removeCustomer(record.quotedCustomers, entry.customerId);
        record.quotedCustomers.prepend(entry);
    });
}

QCoro::Task<void> RecentHistoryLocalRepository::replaceOrderedCustomer(RecentOrderedCustomerLocalModel entry)
{
    co_await updateRecord(_db.get(), [entry](RecentHistoryLocalModel &record) {
        removeCustomer(record.orderedCustomers, entry.customerId);
        record.orderedCustomers.prepend(entry);
    });
}

QCoro::Task<void> RecentHistoryLocalRepository::autoCleanRecentHistory(QDateTime now)
{
    co_await updateRecord(
        _db.get(),
        [now](RecentHistoryLocalModel &record) {
            removeOld(record.orderedCustomers, now);
            removeOld(record.quotedCustomers, now);
        },
        false);
}
