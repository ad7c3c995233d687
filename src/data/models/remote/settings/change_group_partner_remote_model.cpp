/*
 * Converts a partner between a reply object and its five text fields. Both directions use the same
 * keys, so fromMap reads back what toMap writes.
 */
#include "change_group_partner_remote_model.h"

#include "data/models/remote/reply_reader.h"

ChangeGroupPartnerRemoteModel ChangeGroupPartnerRemoteModel::fromMap(const QJsonObject &map)
{
    // The values fill the struct by position, so their order must match the field declarations.
    return {ReplyReader::requiredText(map, "id", "A CHANGE group partner"),
            ReplyReader::requiredText(map, "text", "A CHANGE group partner"),
            ReplyReader::requiredText(map, "value", "A CHANGE group partner"),
            ReplyReader::requiredText(map, "type", "A CHANGE group partner"),
            ReplyReader::requiredText(map, "country", "A CHANGE group partner")};
}

QJsonObject ChangeGroupPartnerRemoteModel::toMap() const
{
    return {{"id", id}, {"text", text}, {"value", value}, {"type", type}, {"country", country}};
}
