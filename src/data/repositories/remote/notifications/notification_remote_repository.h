#pragma once

#include "data/models/remote/notifications/notification_remote_model.h"
#include "data/models/remote/notifications/params/notification_api_params_model.h"

#include <QCoroTask>

#include <optional>

// The two server calls of the signed-in user's notifications.
class NotificationRemoteRepository final {
public:
    // The user's notifications in the server's order; none when the reply is not a success
    // ("status" other than "1", or "data" not a list), so that callers keep what they hold.
    QCoro::Task<std::optional<QList<NotificationRemoteModel>>>
    getNotifications(NotificationGetNotificationsApiParamsModel params) const;
    QCoro::Task<void> markAsRead(NotificationMarkAsReadNotificationsApiParamsModel params) const;
};
