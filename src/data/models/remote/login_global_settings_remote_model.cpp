/*
 * Splits the reply's global settings into three independent parts, each read by its own model. One
 * helper decides between absent and present, so the parts share the same rule.
 */
#include "login_global_settings_remote_model.h"

#include "data/models/remote/reply_reader.h"

namespace {

// A null or absent part gives none; anything else must be an object.
template<class Record>
std::optional<Record> part(const QJsonObject &map, const QString &key)
{
    // The lambda delays the conversion until orNone asks for it; called directly, requiredObject
    // would also run for an absent key.
    return ReplyReader::orNone(map, key, [&] { return Record::fromMap(ReplyReader::requiredObject(map, key)); });
}

} // namespace

LoginGlobalSettingsRemoteModel LoginGlobalSettingsRemoteModel::fromMap(const QJsonObject &map)
{
    LoginGlobalSettingsRemoteModel r;
    r.guestAccessLevelSettings =
        part<GuestAccessLevelSettingsRemoteModel>(map, QStringLiteral("guest-access-level-setting"));
    r.productMatrix = part<LoginUserSettingsRemoteModel>(map, QStringLiteral("product-matrix"));
    r.notificationSettings = part<NotificationSettingsRemoteModel>(map, QStringLiteral("notification-setting"));
    return r;
}
