#pragma once

#include "data/store/record_schema.h"

#include <QString>

// One recently used customer as stored: when it was added, the customer's id and type. Each
// recent list's record names its own stored type (Self::storeTypeName).
template<class Self>
struct RecentCustomerLocalModel {
    MicroDateTime createdAt;
    QString customerId;
    QString type;

    bool operator==(const RecentCustomerLocalModel &) const = default;

    static const RecordSchema<Self> &storeSchema()
    {
        using B = RecentCustomerLocalModel;
        static const RecordSchema<Self> schema(
            QString::fromLatin1(Self::storeTypeName), storeBaseProperty<Self>("createdAt", &B::createdAt),
            storeBaseProperty<Self>("customerId", &B::customerId), storeBaseProperty<Self>("type", &B::type));
        return schema;
    }
};
