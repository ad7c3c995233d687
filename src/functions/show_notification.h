#pragma once

class NotificationModel;

// Publishes a notification; the notification centre shows it as a card. Call on the UI
// thread, from screens and controllers alike. Publishing cannot fail.
void showNotification(const NotificationModel &notification);
