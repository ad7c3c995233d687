#pragma once

#include "data/store/record_schema.h"

#include "core/micro_date_time.h"

#include <QList>
#include <QString>

#include <limits>
#include <optional>

// One action button of a stored server notification.
struct NotificationActionLocalModel {
    std::optional<QString> actionId;
    std::optional<QString> title;
    bool operator==(const NotificationActionLocalModel &) const = default;
    static const RecordSchema<NotificationActionLocalModel> &storeSchema();
};

// Extra data of a stored server notification.
struct NotificationPayloadLocalModel {
    std::optional<QString> amId;
    bool operator==(const NotificationPayloadLocalModel &) const = default;
    static const RecordSchema<NotificationPayloadLocalModel> &storeSchema();
};

// A server notification kept for one signed-in user (partner id, user id and role).
struct NotificationLocalModel {
    // The smallest 64-bit integer asks the store for a new id on insertion.
    qint64 id = std::numeric_limits<qint64>::min();
    std::optional<QString> partnerId;
    std::optional<QString> userId;
    std::optional<QString> role;
    QString notificationId;
    QString title;
    std::optional<QString> body;
    std::optional<NotificationPayloadLocalModel> payload;
    QList<NotificationActionLocalModel> actions;
    MicroDateTime createdAt;

    bool operator==(const NotificationLocalModel &) const = default;
    static const CollectionSchema<NotificationLocalModel> &storeSchema();
};
