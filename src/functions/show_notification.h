#pragma once

#include <QString>

#include <functional>

class NotificationModel;

// Publishes a notification; the notification centre shows it as a card. Call on the UI
// thread, from screens and controllers alike. Publishing cannot fail.
void showNotification(const NotificationModel &notification);

// Publishes a finished download: "Download complete" (or `body`) with an Open button that runs
// `open`, the card's primary button unless `primary` is false.
void showDownloadComplete(std::function<void()> open, const QString &body = {}, bool primary = true);
