#include "change_group_partner_remote_model.h"

#include "data/repositories/remote/remote_reply.h"

namespace {
QString requiredText(const QJsonObject &map, const char *key)
{
    const QJsonValue value = map.value(QLatin1String(key));
    if (!value.isString())
        throw ReplyFormatError(std::string("A CHANGE group partner's \"") + key + "\" is missing or not a text");
    return value.toString();
}
} // namespace

ChangeGroupPartnerRemoteModel ChangeGroupPartnerRemoteModel::fromMap(const QJsonObject &map)
{
    return {requiredText(map, "id"), requiredText(map, "text"), requiredText(map, "value"), requiredText(map, "type"),
            requiredText(map, "country")};
}

QJsonObject ChangeGroupPartnerRemoteModel::toMap() const
{
    return {{"id", id}, {"text", text}, {"value", value}, {"type", type}, {"country", country}};
}
