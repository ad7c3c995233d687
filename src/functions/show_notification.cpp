/*
 * Publishes notifications to the one shared NotificationStream; the download variant builds a
 * success notification with a single button and goes through the general function.
 */
#include "show_notification.h"

#include "data/models/general/notification_model.h"
#include "functions/notification_stream.h"
#include "l10n/text_accessors.h"

void showNotification(const NotificationModel &notification)
{
    NotificationStream::instance().publish(notification);
}

void showDownloadComplete(std::function<void()> open, const QString &body, bool primary)
{
    NotificationButtonModel button;
    button.label = Tr::constantOpen();
    button.primary = primary;
    // The handler owns the callback and ignores the notification it receives. An empty `open`
    // would throw when called, so pass a callable one.
    button.onPressed = [open = std::move(open)](const NotificationModel &) { open(); };
    NotificationOptions options;
    options.body = body.isEmpty() ? Tr::messageBannerDownloadComplete() : body;
    options.buttons = QList<NotificationButtonModel>{button};
    showNotification(NotificationModel(NotificationType::success, options));
}
