#include "login_am_detail_remote_model.h"

#include "data/models/remote/reply_reader.h"

LoginAMDetailRemoteModel LoginAMDetailRemoteModel::fromMap(const QJsonObject &map)
{
    LoginAMDetailRemoteModel r;
    r.id = ReplyReader::text(map, QStringLiteral("id"));
    r.name = ReplyReader::text(map, QStringLiteral("name"));
    r.email = ReplyReader::text(map, QStringLiteral("email"));
    r.waNumber = ReplyReader::text(map, QStringLiteral("wa_number"));
    return r;
}
