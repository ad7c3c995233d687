#pragma once

#include "data/store/record_schema.h"

#include <QVariantMap>

// One recently quoted customer as stored: when it was added, the customer's id and type.
struct RecentQuotedCustomerLocalModel {
    MicroDateTime createdAt;
    QString customerId;
    QString type;

    bool operator==(const RecentQuotedCustomerLocalModel &) const = default;
    [[nodiscard]] RecentQuotedCustomerLocalModel copyWith(std::optional<QDateTime> createdAt = {},
                                                          std::optional<QString> customerId = {},
                                                          std::optional<QString> type = {}) const;
    [[nodiscard]] QVariantMap toMap() const;
    [[nodiscard]] static RecentQuotedCustomerLocalModel fromMap(const QVariantMap &map);
    static const RecordSchema<RecentQuotedCustomerLocalModel> &storeSchema();
};
