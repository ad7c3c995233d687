#pragma once

#include "data/models/local/recent_ordered_customer_local_model.h"
#include "data/models/local/recent_quoted_customer_local_model.h"
#include "data/store/object_store.h"

// The one stored record of recent customers, both lists newest first.
struct RecentHistoryLocalModel {
    qint64 id = ObjectStore::autoIncrement;
    QList<RecentOrderedCustomerLocalModel> orderedCustomers;
    QList<RecentQuotedCustomerLocalModel> quotedCustomers;

    bool operator==(const RecentHistoryLocalModel &) const = default;
    static const CollectionSchema<RecentHistoryLocalModel> &storeSchema();
};
