#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct NotificationActionRemoteModel {
    QString id;
    QString title;
    bool operator==(const NotificationActionRemoteModel &) const = default;
};

struct NotificationPayloadRemoteModel {
    std::optional<QString> amId;
    bool operator==(const NotificationPayloadRemoteModel &) const = default;
};

// One server notification as the back-end sends it.
struct NotificationRemoteModel {
    QString id;
    QString title;
    std::optional<QString> body;
    std::optional<NotificationPayloadRemoteModel> payload;
    QList<NotificationActionRemoteModel> actions;
    QDateTime createdAt;

    bool operator==(const NotificationRemoteModel &) const = default;
    // Throws ReplyFormatError when "id" or "title" is not a text, an action lacks them, or
    // "created_at" is a text that is no ISO-8601 date and time.
    [[nodiscard]] static NotificationRemoteModel fromMap(const QJsonObject &map);
};
