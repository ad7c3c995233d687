#include "show_notification.h"

#include "functions/notification_stream.h"

void showNotification(const NotificationModel &notification)
{
    NotificationStream::instance().publish(notification);
}
