#pragma once

#include "data/store/record_schema.h"

#include <QVariantMap>

// One recently ordered customer as stored: when it was added, the customer's id and type.
struct RecentOrderedCustomerLocalModel {
    MicroDateTime createdAt;
    QString customerId;
    QString type;

    bool operator==(const RecentOrderedCustomerLocalModel &) const = default;
    [[nodiscard]] RecentOrderedCustomerLocalModel copyWith(std::optional<QDateTime> createdAt = {},
                                                           std::optional<QString> customerId = {},
                                                           std::optional<QString> type = {}) const;
    [[nodiscard]] QVariantMap toMap() const;
    [[nodiscard]] static RecentOrderedCustomerLocalModel fromMap(const QVariantMap &map);
    static const RecordSchema<RecentOrderedCustomerLocalModel> &storeSchema();
};
