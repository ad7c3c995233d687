#include "guest_access_level_settings_remote_model.h"

#include "data/models/remote/reply_reader.h"

GuestAccessLevelSettingsRemoteModel GuestAccessLevelSettingsRemoteModel::fromMap(const QJsonObject &map)
{
    GuestAccessLevelSettingsRemoteModel r;
#define VTX_READ(field, key) r.field = ReplyReader::text(map, QStringLiteral(key));
    VTX_GUEST_ACCESS_SWITCHES(VTX_READ)
#undef VTX_READ
    return r;
}
