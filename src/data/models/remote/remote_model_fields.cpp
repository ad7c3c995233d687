/*
 * Reads required members and list entries of a reply, throwing a ReplyFormatError that starts with
 * the record's name when the type is wrong.
 */
#include "remote_model_fields.h"

#include "data/repositories/remote/remote_reply.h"

QString RemoteModelFields::requireText(const QJsonObject &map, const char *record, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    // Only an absent key is "missing"; null counts as "not a text". An empty text passes.
    if (!value.isString())
        throw ReplyFormatError(std::string(record) + ": \"" + key + "\" is " +
                               (value.isUndefined() ? "missing" : "not a text"));
    return value.toString();
}

QJsonArray RemoteModelFields::requireArray(const QJsonObject &map, const char *record, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (!value.isArray())
        throw ReplyFormatError(std::string(record) + ": \"" + key + "\" is " +
                               (value.isUndefined() ? "missing" : "not a list"));
    return value.toArray();
}

// Takes the value itself, so the message can name only the record and no key.
QJsonObject RemoteModelFields::requireObject(const QJsonValue &value, const char *record)
{
    if (!value.isObject())
        throw ReplyFormatError(std::string(record) + ": an entry is not an object");
    return value.toObject();
}
