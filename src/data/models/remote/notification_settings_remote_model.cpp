#include "notification_settings_remote_model.h"

#include "data/models/remote/reply_reader.h"

NotificationSettingsRemoteModel NotificationSettingsRemoteModel::fromMap(const QJsonObject &map)
{
    NotificationSettingsRemoteModel r;
#define VTX_READ(field, key) r.field = ReplyReader::text(map, QStringLiteral(key));
    VTX_NOTIFICATION_SWITCHES(VTX_READ)
#undef VTX_READ
    return r;
}
