/*
 * Gives a recently quoted customer its changed copies, its variant map form and its stored layout.
 * The keys written by toMap() are the ones fromMap() looks up, so both must change together.
 */
#include "recent_quoted_customer_local_model.h"

// Works on a const record and returns a new one; each argument left out falls back to this
// record's value.
RecentQuotedCustomerLocalModel RecentQuotedCustomerLocalModel::copyWith(std::optional<QDateTime> createdAt,
                                                                        std::optional<QString> customerId,
                                                                        std::optional<QString> type) const
{
    return {createdAt.value_or(this->createdAt), customerId.value_or(this->customerId), type.value_or(this->type)};
}

QVariantMap RecentQuotedCustomerLocalModel::toMap() const
{
    return {{QStringLiteral("createdAt"), createdAt},
            {QStringLiteral("customerId"), customerId},
            {QStringLiteral("type"), type}};
}

// The values are given by position, and customerId and type are both texts, so swapping them would
// still compile. Keys that are missing give an invalid QDateTime or empty texts.
RecentQuotedCustomerLocalModel RecentQuotedCustomerLocalModel::fromMap(const QVariantMap &map)
{
    return {map.value(QStringLiteral("createdAt")).toDateTime(), map.value(QStringLiteral("customerId")).toString(),
            map.value(QStringLiteral("type")).toString()};
}

const RecordSchema<RecentQuotedCustomerLocalModel> &RecentQuotedCustomerLocalModel::storeSchema()
{
    using T = RecentQuotedCustomerLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("RecentQuotedCustomerLocalModel"),
                                        storeProperty("createdAt", &T::createdAt),
                                        storeProperty("customerId", &T::customerId), storeProperty("type", &T::type));
    return schema;
}
