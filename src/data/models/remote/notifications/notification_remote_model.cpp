/*
 * Converts one server notification, strict about what identifies it and lenient about the rest.
 * The id and title must be texts, while a body, action list or payload of the wrong JSON kind is
 * skipped. A creation time sent as text must be a valid date.
 */
#include "notification_remote_model.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>

NotificationRemoteModel NotificationRemoteModel::fromMap(const QJsonObject &map)
{
    NotificationRemoteModel model;
    model.id = ReplyReader::requiredText(map, "id", "A notification");
    model.title = ReplyReader::requiredText(map, "title", "A notification");
    if (const QJsonValue body = map.value(QLatin1String("body")); body.isString())
        model.body = body.toString();
    if (const QJsonValue actions = map.value(QLatin1String("actions")); actions.isArray()) {
        for (const QJsonValue &action : actions.toArray()) {
            // An action that is no object becomes an empty one here, so the required "id" below
            // fails it.
            const QJsonObject entry = action.toObject();
            model.actions.append({ReplyReader::requiredText(entry, "id", "A notification"),
                                  ReplyReader::requiredText(entry, "title", "A notification")});
        }
    }
    if (const QJsonValue payload = map.value(QLatin1String("payload")); payload.isObject()) {
        NotificationPayloadRemoteModel p;
        if (const QJsonValue amId = payload.toObject().value(QLatin1String("am_id")); amId.isString())
            p.amId = amId.toString();
        // Set even without an "am_id", so an empty payload object differs from no payload.
        model.payload = p;
    }
    const QJsonValue created = map.value(QLatin1String("created_at"));
    if (created.isString()) {
        model.createdAt = QDateTime::fromString(created.toString(), Qt::ISODateWithMs);
        if (!model.createdAt.isValid())
            throw ReplyFormatError("A notification's \"created_at\" is not a date and time");
        // "10:00:00Z" becomes 12:00 where local time is two hours ahead of UTC.
        model.createdAt = model.createdAt.toLocalTime();
    }
    // Without a date the notification has none: its age is not known, and the time it was
    // received is not its date.
    return model;
}
