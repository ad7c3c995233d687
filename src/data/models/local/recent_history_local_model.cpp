/*
 * Lays out the recent-customers record with both of its lists inside it and registers it as a
 * collection. The schema is built on the first call and then shared.
 */
#include "recent_history_local_model.h"

#include "data/store/collection_registry.h"

const CollectionSchema<RecentHistoryLocalModel> &RecentHistoryLocalModel::storeSchema()
{
    using T = RecentHistoryLocalModel;
    static const CollectionSchema<T> schema(QStringLiteral("RecentHistoryLocalModel"), &T::id, {},
                                            storeProperty("orderedCustomers", &T::orderedCustomers),
                                            storeProperty("quotedCustomers", &T::quotedCustomers));
    return schema;
}

VTX_STORE_REGISTER_COLLECTION(RecentHistoryLocalModel)
