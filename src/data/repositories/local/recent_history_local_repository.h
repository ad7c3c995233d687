#pragma once

#include "data/models/local/recent_history_local_model.h"
#include "data/store/store_lookup.h"

#include <QCoroTask>

// The stored recent customers: one record, the first one found, created by the first add.
// Every write is one write transaction on the store's worker thread (StoreQueue); reads see
// every write asked for before them.
class RecentHistoryLocalRepository final {
public:
    QCoro::Task<std::optional<RecentHistoryLocalModel>> getRecentHistory();
    // Puts the entry first in its list.
    QCoro::Task<void> addQuotedCustomer(RecentQuotedCustomerLocalModel entry);
    QCoro::Task<void> addOrderedCustomer(RecentOrderedCustomerLocalModel entry);
    // Removes every entry of that list with the customer id.
    QCoro::Task<void> deleteQuotedCustomer(QString customerId);
    QCoro::Task<void> deleteOrderedCustomer(QString customerId);
    // Removes the customer's entries and puts the new one first, in one transaction.
    QCoro::Task<void> replaceQuotedCustomer(RecentQuotedCustomerLocalModel entry);
    QCoro::Task<void> replaceOrderedCustomer(RecentOrderedCustomerLocalModel entry);
    // Removes from both lists the entries 60 or more whole hours older than `now`.
    QCoro::Task<void> autoCleanRecentHistory(QDateTime now = QDateTime::currentDateTime());

    static constexpr qint64 maxAgeHours = 60;

private:
    StoreLookup _db;
};
