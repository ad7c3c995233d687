#include "guest_access_level_settings_remote_model.h"

#include "reply_fields.h"

GuestAccessLevelSettingsRemoteModel GuestAccessLevelSettingsRemoteModel::fromMap(const QJsonObject &map)
{
    GuestAccessLevelSettingsRemoteModel r;
#define VTX_READ(field, key) r.field = ReplyFields::text(map, QStringLiteral(key));
    VTX_GUEST_ACCESS_SWITCHES(VTX_READ)
#undef VTX_READ
    return r;
}
