#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>

// The change stamp of one product in the change poll's reply.
struct SubscriptionWsProductsRemoteModel final {
    QString modelId;
    QDateTime lastModified;

    // "model_id" must be a text, "last_modified" an ISO-8601 date-time text.
    [[nodiscard]] static SubscriptionWsProductsRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const SubscriptionWsProductsRemoteModel &) const = default;
};
