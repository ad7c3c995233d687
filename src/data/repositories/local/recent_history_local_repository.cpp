/*
 * Each change is a small function on the record, and updateRecord runs it between reading the
 * first record and putting it back, so a change never works on an outdated copy. Adding and
 * replacing may create the record; deleting and cleaning pass false and leave an empty store
 * empty. New entries are prepended, so each list runs from the latest added to the earliest.
 */
#include "recent_history_local_repository.h"

#include "data/store/store_queue.h"

namespace {

using Ordered = QList<RecentOrderedCustomerLocalModel>;
using Quoted = QList<RecentQuotedCustomerLocalModel>;

// Changes the first stored record in one write transaction on the store's worker thread; without
// one, an add starts a new record and a removal does nothing. The change is copied before the first
// suspension (StoreQueue::write).
template<class Change>
QCoro::Task<void> updateRecord(std::shared_ptr<ObjectStore> store, const Change &change, bool createWhenMissing = true)
{
    const auto work = [change, createWhenMissing](ObjectStore &worker) {
        auto records = worker.collection<RecentHistoryLocalModel>();
        std::optional<RecentHistoryLocalModel> record = records.findFirst();
        // Leaves before the put, so that a removal does not store an empty record.
        if (!record && !createWhenMissing)
            return;
        // A found record is put back with the id it was read with and so replaces itself; only a
        // missing one starts from the defaults.
        RecentHistoryLocalModel changed = record.value_or(RecentHistoryLocalModel{});
        // Works on a copy: if the change throws, the put is not reached.
        change(changed);
        records.put(changed);
    };
    co_await StoreQueue::write<RecentHistoryLocalModel>(std::move(store), work);
}

template<class E>
void removeCustomer(QList<E> &list, const QString &customerId)
{
    list.removeIf([&](const E &entry) { return entry.customerId == customerId; });
}

template<class E>
void removeOld(QList<E> &list, const QDateTime &now)
{
    // The division drops the started hour: 59 h 59 min 59 s is 215999 s, gives 59 and stays, while
    // 216000 s gives 60 and goes. An entry dated after `now` gives zero or less and stays.
    list.removeIf([&](const E &entry) {
        return entry.createdAt.secsTo(now) / 3600 >= RecentHistoryLocalRepository::maxAgeHours;
    });
}

} // namespace

QCoro::Task<std::optional<RecentHistoryLocalModel>> RecentHistoryLocalRepository::getRecentHistory()
{
    const auto work = [](ObjectStore &store) { return store.collection<RecentHistoryLocalModel>().findFirst(); };
    co_return co_await StoreQueue::read<RecentHistoryLocalModel>(_db.get(), work);
}

QCoro::Task<void> RecentHistoryLocalRepository::addQuotedCustomer(RecentQuotedCustomerLocalModel entry)
{
    // Earlier entries of the same customer stay in the list; replaceQuotedCustomer is the call
    // that removes them.
    const auto work = [entry](RecentHistoryLocalModel &record) { record.quotedCustomers.prepend(entry); };
    co_await updateRecord(_db.get(), work);
}

QCoro::Task<void> RecentHistoryLocalRepository::addOrderedCustomer(RecentOrderedCustomerLocalModel entry)
{
    const auto work = [entry](RecentHistoryLocalModel &record) { record.orderedCustomers.prepend(entry); };
    co_await updateRecord(_db.get(), work);
}

QCoro::Task<void> RecentHistoryLocalRepository::deleteQuotedCustomer(QString customerId)
{
    const auto work = [customerId](RecentHistoryLocalModel &record) {
        removeCustomer(record.quotedCustomers, customerId);
    };
    co_await updateRecord(_db.get(), work, false);
}

QCoro::Task<void> RecentHistoryLocalRepository::deleteOrderedCustomer(QString customerId)
{
    const auto work = [customerId](RecentHistoryLocalModel &record) {
        removeCustomer(record.orderedCustomers, customerId);
    };
    co_await updateRecord(_db.get(), work, false);
}

QCoro::Task<void> RecentHistoryLocalRepository::replaceQuotedCustomer(RecentQuotedCustomerLocalModel entry)
{
    const auto work = [entry](RecentHistoryLocalModel &record) {
        // The removal must come first, as the new entry has the same customer id and would be
        // removed too. With A, B, A stored, replacing A leaves the new A, then B.
        removeCustomer(record.quotedCustomers, entry.customerId);
        record.quotedCustomers.prepend(entry);
    };
    co_await updateRecord(_db.get(), work);
}

QCoro::Task<void> RecentHistoryLocalRepository::replaceOrderedCustomer(RecentOrderedCustomerLocalModel entry)
{
    const auto work = [entry](RecentHistoryLocalModel &record) {
        removeCustomer(record.orderedCustomers, entry.customerId);
        record.orderedCustomers.prepend(entry);
    };
    co_await updateRecord(_db.get(), work);
}

QCoro::Task<void> RecentHistoryLocalRepository::autoCleanRecentHistory(QDateTime now)
{
    // Both lists are measured against the same `now`, captured when the call was made, however
    // long the write waits in the queue.
    const auto work = [now](RecentHistoryLocalModel &record) {
        removeOld(record.orderedCustomers, now);
        removeOld(record.quotedCustomers, now);
    };
    // An existing record is written back even when no entry was old enough to go.
    co_await updateRecord(_db.get(), work, false);
}
