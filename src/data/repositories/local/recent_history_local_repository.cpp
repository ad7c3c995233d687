#include "recent_history_local_repository.h"

namespace {

using Ordered = QList<RecentOrderedCustomerLocalModel>;
using Quoted = QList<RecentQuotedCustomerLocalModel>;

// Changes the first stored record in one write transaction; without one, an add starts a new
// record and a removal does nothing.
template <class Change>
void updateRecord(ObjectStore &store, Change change, bool createWhenMissing = true)
{
    auto records = store.collection<RecentHistoryLocalModel>();
    store.writeTxn([&] {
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
    co_return _db.get().collection<RecentHistoryLocalModel>().findFirst();
}

QCoro::Task<void> RecentHistoryLocalRepository::addQuotedCustomer(RecentQuotedCustomerLocalModel entry)
{
    updateRecord(_db.get(), [&](RecentHistoryLocalModel &record) { record.quotedCustomers.prepend(entry); });
    co_return;
}

QCoro::Task<void> RecentHistoryLocalRepository::addOrderedCustomer(RecentOrderedCustomerLocalModel entry)
{
    updateRecord(_db.get(), [&](RecentHistoryLocalModel &record) { record.orderedCustomers.prepend(entry); });
    co_return;
}

QCoro::Task<void> RecentHistoryLocalRepository::deleteQuotedCustomer(QString customerId)
{
    updateRecord(_db.get(), [&](RecentHistoryLocalModel &record) { removeCustomer(record.quotedCustomers, customerId); },
                 false);
    co_return;
}

QCoro::Task<void> RecentHistoryLocalRepository::deleteOrderedCustomer(QString customerId)
{
    updateRecord(_db.get(), [&](RecentHistoryLocalModel &record) { removeCustomer(record.orderedCustomers, customerId); },
                 false);
    co_return;
}

QCoro::Task<void> RecentHistoryLocalRepository::replaceQuotedCustomer(RecentQuotedCustomerLocalModel entry)
{
    updateRecord(_db.get(), [&](RecentHistoryLocalModel &record) {
        removeCustomer(record.quotedCustomers, entry.customerId);
        record.quotedCustomers.prepend(entry);
    });
    co_return;
}

QCoro::Task<void> RecentHistoryLocalRepository::replaceOrderedCustomer(RecentOrderedCustomerLocalModel entry)
{
    updateRecord(_db.get(), [&](RecentHistoryLocalModel &record) {
        removeCustomer(record.orderedCustomers, entry.customerId);
        record.orderedCustomers.prepend(entry);
    });
    co_return;
}

QCoro::Task<void> RecentHistoryLocalRepository::autoCleanRecentHistory(QDateTime now)
{
    ObjectStore &store = _db.get();
    auto records = store.collection<RecentHistoryLocalModel>();
    store.writeTxn([&] {
        std::optional<RecentHistoryLocalModel> record = records.findFirst();
        if (!record)
            return;
        removeOld(record->orderedCustomers, now);
        removeOld(record->quotedCustomers, now);
        records.put(*record);
    });
    co_return;
}
