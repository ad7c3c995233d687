#include "change_group_partner_remote_model.h"

#include "data/repositories/remote/remote_reply.h"
#include "data/repositories/remote/required_reply_text.h"


ChangeGroupPartnerRemoteModel ChangeGroupPartnerRemoteModel::fromMap(const QJsonObject &map)
{
    return {requiredReplyText(map, "id", "A CHANGE group partner"), requiredReplyText(map, "text", "A CHANGE group partner"), requiredReplyText(map, "value", "A CHANGE group partner"), requiredReplyText(map, "type", "A CHANGE group partner"),
            requiredReplyText(map, "country", "A CHANGE group partner")};
}

QJsonObject ChangeGroupPartnerRemoteModel::toMap() const
{
    return {{"id", id}, {"text", text}, {"value", value}, {"type", type}, {"country", country}};
}
