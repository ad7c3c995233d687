#include "notification_remote_model.h"

#include "data/repositories/remote/remote_reply.h"

#include <QJsonArray>

namespace {

QString requiredText(const QJsonObject &map, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (!value.isString())
        throw ReplyFormatError(std::string("A notification's \"") + key + "\" is missing or not a text");
    return value.toString();
}

} // namespace

NotificationRemoteModel NotificationRemoteModel::fromMap(const QJsonObject &map)
{
    NotificationRemoteModel model;
    model.id = requiredText(map, "id");
    model.title = requiredText(map, "title");
    if (const QJsonValue body = map.value(QLatin1String("body")); body.isString())
        model.body = body.toString();
    if (const QJsonValue actions = map.value(QLatin1String("actions")); actions.isArray()) {
        for (const QJsonValue &action : actions.toArray()) {
            const QJsonObject entry = action.toObject();
            model.actions.append({requiredText(entry, "id"), requiredText(entry, "title")});
        }
    }
    if (const QJsonValue payload = map.value(QLatin1String("payload")); payload.isObject()) {
        NotificationPayloadRemoteModel p;
        if (const QJsonValue amId = payload.toObject().value(QLatin1String("am_id")); amId.isString())
            p.amId = amId.toString();
        model.payload = p;
    }
    const QJsonValue created = map.value(QLatin1String("created_at"));
    if (created.isString()) {
        model.createdAt = QDateTime::fromString(created.toString(), Qt::ISODateWithMs);
        if (!model.createdAt.isValid())
            throw ReplyFormatError("A notification's \"created_at\" is not a date and time");
        model.createdAt = model.createdAt.toLocalTime();
    } else {
        model.createdAt = QDateTime::currentDateTime();
    }
    return model;
}

QJsonObject NotificationRemoteModel::toMap() const
{
    QJsonArray actionList;
    for (const auto &a : actions)
        actionList.append(QJsonObject{{"id", a.id}, {"title", a.title}});
    QJsonObject map{{"id", id}, {"title", title}, {"actions", actionList},
                    {"created_at", createdAt.toMSecsSinceEpoch()}};
    if (body)
        map.insert("body", *body);
    if (payload)
        map.insert("payload", QJsonObject{{"am_id", payload->amId ? QJsonValue(*payload->amId) : QJsonValue()}});
    return map;
}
