#pragma once

#include "data/models/local/notifications/notification_local_model.h"

#include <QList>

// The stored server notifications, scoped to one user by partner id, user id and role.
// Every operation uses the process's open database and fails when none is open.
class NotificationLocalRepository final {
public:
    struct User {
        std::optional<QString> partnerId;
        std::optional<QString> role;
        std::optional<QString> userId;
        bool operator==(const User &) const = default;
    };

    // The user's records, oldest first.
    [[nodiscard]] QList<NotificationLocalModel> loadNotifications(const User &user) const;
    // Inserts the records the user does not hold yet (same notification id); returns the list
    // with the ids of the inserted ones filled in. Stored records are never updated.
    QList<NotificationLocalModel> saveNotifications(QList<NotificationLocalModel> records, const User &user) const;
    void deleteNotifications(const QList<qint64> &ids) const;
    // Deletes the user's stored records whose notification id is not in `keepIds`; returns
    // the ids of the deleted records.
    QList<qint64> deleteMissing(const QStringList &keepIds, const User &user) const;
    void clearAll(const User &user) const;
};
