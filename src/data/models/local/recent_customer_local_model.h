#pragma once

#include "data/store/record_schema.h"

#include <QVariantMap>

// One recently used customer as stored: when it was added, the customer's id and type. Each
// recent list's record names its own stored type (Self::storeTypeName).
template<class Self>
struct RecentCustomerLocalModel {
    MicroDateTime createdAt;
    QString customerId;
    QString type;

    bool operator==(const RecentCustomerLocalModel &) const = default;

    [[nodiscard]] Self copyWith(std::optional<QDateTime> createdAt = {}, std::optional<QString> customerId = {},
                                std::optional<QString> type = {}) const
    {
        return {createdAt.value_or(this->createdAt), customerId.value_or(this->customerId), type.value_or(this->type)};
    }

    [[nodiscard]] QVariantMap toMap() const
    {
        return {{QStringLiteral("createdAt"), createdAt},
                {QStringLiteral("customerId"), customerId},
                {QStringLiteral("type"), type}};
    }

    [[nodiscard]] static Self fromMap(const QVariantMap &map)
    {
        return {map.value(QStringLiteral("createdAt")).toDateTime(), map.value(QStringLiteral("customerId")).toString(),
                map.value(QStringLiteral("type")).toString()};
    }

    static const RecordSchema<Self> &storeSchema()
    {
        using B = RecentCustomerLocalModel;
        static const RecordSchema<Self> schema(
            QString::fromLatin1(Self::storeTypeName), storeBaseProperty<Self>("createdAt", &B::createdAt),
            storeBaseProperty<Self>("customerId", &B::customerId), storeBaseProperty<Self>("type", &B::type));
        return schema;
    }
};
