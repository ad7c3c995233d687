#include "notification_settings_remote_model.h"

#include "reply_fields.h"

NotificationSettingsRemoteModel NotificationSettingsRemoteModel::fromMap(const QJsonObject &map)
{
    NotificationSettingsRemoteModel r;
#define VTX_READ(field, key) r.field = ReplyFields::text(map, QStringLiteral(key));
    VTX_NOTIFICATION_SWITCHES(VTX_READ)
#undef VTX_READ
    return r;
}
