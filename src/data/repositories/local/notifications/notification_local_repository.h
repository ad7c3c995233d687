#pragma once

#include "data/models/local/notifications/notification_local_model.h"

#include <QList>

#include <QCoroTask>

// The stored server notifications, scoped to one user by partner id, user id and role.
// Every operation uses the process's open database and fails when none is open. Writes run on the
// store's worker thread (StoreQueue), each in one transaction; reads see every write asked for
// before them.
class NotificationLocalRepository final {
public:
    struct User {
        std::optional<QString> partnerId;
        std::optional<QString> role;
        std::optional<QString> userId;
        bool operator==(const User &) const = default;
    };

    // The user's records, oldest first.
    [[nodiscard]] QCoro::Task<QList<NotificationLocalModel>> loadNotifications(User user) const;
    // Inserts the records the user does not hold yet (same notification id); returns the list
    // with the ids of the inserted ones filled in. Stored records are never updated.
    QCoro::Task<QList<NotificationLocalModel>> saveNotifications(QList<NotificationLocalModel> records,
                                                                 User user) const;
    QCoro::Task<void> deleteNotifications(QList<qint64> ids) const;
    // Deletes the user's stored records whose notification id is not in `keepIds`; returns
    // the ids of the deleted records.
    QCoro::Task<QList<qint64>> deleteMissing(QStringList keepIds, User user) const;
    QCoro::Task<void> clearAll(User user) const;
};
