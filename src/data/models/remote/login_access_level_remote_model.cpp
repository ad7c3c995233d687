#include "login_access_level_remote_model.h"

#include "reply_fields.h"

LoginAccessLevelRemoteModel LoginAccessLevelRemoteModel::fromMap(const QJsonObject &map)
{
    LoginAccessLevelRemoteModel r;
    r.accessLabel = ReplyFields::text(map, QStringLiteral("access_label"));
    r.fixValue = ReplyFields::text(map, QStringLiteral("fix_value"));
    r.accessType = getAccessType(map);
    r.accessValue = ReplyFields::text(map, QStringLiteral("access_value"));
    r.editStatus = ReplyFields::text(map, QStringLiteral("edit_status"));
    return r;
}
