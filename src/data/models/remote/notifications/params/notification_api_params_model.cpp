/*
 * Packs the ids into one form field, since each field holds a single text.
 */
#include "notification_api_params_model.h"

#include <QJsonArray>
#include <QJsonDocument>

QList<QPair<QString, QString>> NotificationMarkAsReadNotificationsApiParamsModel::toFields() const
{
    // Ids 7 and 9 go as ["7","9"]; no ids give [].
    const QString ids =
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(notificationIds)).toJson(QJsonDocument::Compact));
    return {{"partner_id", partnerId}, {"user_id", userId}, {"role", role}, {"notification_id", ids}};
}
