#pragma once

#include "data/models/general/notification_model.h"

#include <QColor>
#include <QString>

// The colour, icon glyph (of the app's icon font) and default title of a notification's type, in the current language.
struct NotificationTypeLook {
    QColor color;
    QChar glyph;
    QString title;
};

[[nodiscard]] NotificationTypeLook getNotificationUtils(const NotificationModel &notification);
