#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QStringList>

// The change stamp of one guide or datasheet, with the model ids it serves.
struct SubscriptionWsGuidesRemoteModel final {
    QStringList modelIds;
    QDateTime lastModified;

    // "guide_id" must be a text, "last_modified" an ISO-8601 date-time text.
    [[nodiscard]] static SubscriptionWsGuidesRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const SubscriptionWsGuidesRemoteModel &) const = default;
};
