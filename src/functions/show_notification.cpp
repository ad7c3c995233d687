#include "show_notification.h"

#include "controllers/notifications/notification_stream.h"

void showNotification(const NotificationModel &notification)
{
    NotificationStream::instance().publish(notification);
}
