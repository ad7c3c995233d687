/*
 * Makes changed copies of a recently ordered customer, turns it into a variant map and back, and
 * gives its stored layout. The map and the schema use the same three names.
 */
#include "recent_ordered_customer_local_model.h"

// An absent argument keeps the current value and a present one replaces it, even with an empty
// text. Passing only the customerId "7" gives customer 7 with the old date and type.
RecentOrderedCustomerLocalModel RecentOrderedCustomerLocalModel::copyWith(std::optional<QDateTime> createdAt,
                                                                          std::optional<QString> customerId,
                                                                          std::optional<QString> type) const
{
    return {createdAt.value_or(this->createdAt), customerId.value_or(this->customerId), type.value_or(this->type)};
}

QVariantMap RecentOrderedCustomerLocalModel::toMap() const
{
    return {{QStringLiteral("createdAt"), createdAt},
            {QStringLiteral("customerId"), customerId},
            {QStringLiteral("type"), type}};
}

// A missing key raises no error: the date reads as an invalid QDateTime and the texts as empty.
RecentOrderedCustomerLocalModel RecentOrderedCustomerLocalModel::fromMap(const QVariantMap &map)
{
    return {map.value(QStringLiteral("createdAt")).toDateTime(), map.value(QStringLiteral("customerId")).toString(),
            map.value(QStringLiteral("type")).toString()};
}

const RecordSchema<RecentOrderedCustomerLocalModel> &RecentOrderedCustomerLocalModel::storeSchema()
{
    using T = RecentOrderedCustomerLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("RecentOrderedCustomerLocalModel"),
                                        storeProperty("createdAt", &T::createdAt),
                                        storeProperty("customerId", &T::customerId), storeProperty("type", &T::type));
    return schema;
}
