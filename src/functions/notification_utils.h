#pragma once

#include "constants/app_icon.h"

#include <QColor>
#include <QString>

class NotificationModel;

// The look of a notification by its type: colour, icon and the title used when it has none.
struct NotificationUtils final {
    QColor color;
    AppIcon icon;
    QString title;
};

[[nodiscard]] NotificationUtils getNotificationUtils(const NotificationModel &notification);
