#include "login_am_detail_remote_model.h"

#include "reply_fields.h"

LoginAMDetailRemoteModel LoginAMDetailRemoteModel::fromMap(const QJsonObject &map)
{
    LoginAMDetailRemoteModel r;
    r.id = ReplyFields::text(map, QStringLiteral("id"));
    r.name = ReplyFields::text(map, QStringLiteral("name"));
    r.email = ReplyFields::text(map, QStringLiteral("email"));
    r.waNumber = ReplyFields::text(map, QStringLiteral("wa_number"));
    return r;
}
