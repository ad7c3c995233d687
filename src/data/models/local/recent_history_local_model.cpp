#include "recent_history_local_model.h"

#include "data/store/collection_registry.h"

namespace {
template<class E>
QVariantList toList(const QList<E> &entries)
{
    QVariantList list;
    for (const auto &entry : entries)
        list.append(entry.toMap());
    return list;
}

template<class E>
QList<E> fromList(const QVariant &value)
{
    QList<E> entries;
    for (const auto &entry : value.toList())
        entries.append(E::fromMap(entry.toMap()));
    return entries;
}
} // namespace

RecentHistoryLocalModel
RecentHistoryLocalModel::copyWith(std::optional<QList<RecentOrderedCustomerLocalModel>> orderedCustomers,
                                  std::optional<QList<RecentQuotedCustomerLocalModel>> quotedCustomers) const
{
    return {id, orderedCustomers.value_or(this->orderedCustomers), quotedCustomers.value_or(this->quotedCustomers)};
}

QVariantMap RecentHistoryLocalModel::toMap() const
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("orderedCustomers"), toList(orderedCustomers)},
            {QStringLiteral("quotedCustomers"), toList(quotedCustomers)}};
}

RecentHistoryLocalModel RecentHistoryLocalModel::fromMap(const QVariantMap &map)
{
    return {map.value(QStringLiteral("id"), ObjectStore::autoIncrement).toLongLong(),
            fromList<RecentOrderedCustomerLocalModel>(map.value(QStringLiteral("orderedCustomers"))),
            fromList<RecentQuotedCustomerLocalModel>(map.value(QStringLiteral("quotedCustomers")))};
}

const CollectionSchema<RecentHistoryLocalModel> &RecentHistoryLocalModel::storeSchema()
{
    using T = RecentHistoryLocalModel;
    static const CollectionSchema<T> schema(QStringLiteral("RecentHistoryLocalModel"), &T::id, {},
                                            storeProperty("orderedCustomers", &T::orderedCustomers),
                                            storeProperty("quotedCustomers", &T::quotedCustomers));
    return schema;
}

VTX_STORE_REGISTER_COLLECTION(RecentHistoryLocalModel)
