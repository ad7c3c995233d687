#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Form of the server-notification request.
struct NotificationGetNotificationsApiParamsModel {
    QString partnerId;
    QString userId;
    QString role;
    [[nodiscard]] QList<QPair<QString, QString>> toFields() const
    {
        return {{"partner_id", partnerId}, {"user_id", userId}, {"role", role}};
    }
};

// Form of the mark-as-read request; "notification_id" is a JSON array of texts.
struct NotificationMarkAsReadNotificationsApiParamsModel {
    QString partnerId;
    QString userId;
    QString role;
    QStringList notificationIds;
    [[nodiscard]] QList<QPair<QString, QString>> toFields() const;
};
