/*
 * Turns one access entry of the reply into its record. The texts are read key by key as optional
 * values, while the access type is worked out by getAccessType from the whole object.
 */
#include "login_access_level_remote_model.h"

#include "data/models/remote/reply_reader.h"

LoginAccessLevelRemoteModel LoginAccessLevelRemoteModel::fromMap(const QJsonObject &map)
{
    LoginAccessLevelRemoteModel r;
    r.accessLabel = ReplyReader::text(map, QStringLiteral("access_label"));
    r.fixValue = ReplyReader::text(map, QStringLiteral("fix_value"));
    r.accessType = getAccessType(map);
    r.accessValue = ReplyReader::text(map, QStringLiteral("access_value"));
    r.editStatus = ReplyReader::text(map, QStringLiteral("edit_status"));
    return r;
}
