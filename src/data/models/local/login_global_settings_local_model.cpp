/*
 * Converts the settings that apply to all users to and from a JSON map and describes their stored
 * form. toMap and fromMap use the same three names, so what one writes the other finds again, and
 * the stored form uses these names too.
 */
#include "login_global_settings_local_model.h"

#include "data/store/record_schema.h"

#include "data/models/general/record_map.h"

QJsonObject LoginGlobalSettingsLocalModel::toMap() const
{
    QJsonObject map;
    RecordMap::putRecord(map, QStringLiteral("guestAccessLevelSettings"), guestAccessLevelSettings);
    RecordMap::putRecord(map, QStringLiteral("productMatrix"), productMatrix);
    RecordMap::putRecord(map, QStringLiteral("notificationSettings"), notificationSettings);
    return map;
}

LoginGlobalSettingsLocalModel LoginGlobalSettingsLocalModel::fromMap(const QJsonObject &map)
{
    LoginGlobalSettingsLocalModel r;
    // Name and type must match what toMap wrote. productMatrix has the type of the user's own
    // settings, not one of its own.
    r.guestAccessLevelSettings =
        RecordMap::record<GuestAccessLevelSettingsLocalModel>(map, QStringLiteral("guestAccessLevelSettings"));
    r.productMatrix = RecordMap::record<LoginUserSettingsLocalModel>(map, QStringLiteral("productMatrix"));
    r.notificationSettings =
        RecordMap::record<NotificationSettingsLocalModel>(map, QStringLiteral("notificationSettings"));
    return r;
}

const RecordSchema<LoginGlobalSettingsLocalModel> &LoginGlobalSettingsLocalModel::storeSchema()
{
    using T = LoginGlobalSettingsLocalModel;
    // The quoted names belong to the stored form: renaming a member leaves them as they are, while
    // changing a quoted name changes what is stored.
    static const RecordSchema<T> schema(QStringLiteral("LoginGlobalSettingsLocalModel"),
                                        storeProperty("guestAccessLevelSettings", &T::guestAccessLevelSettings),
                                        storeProperty("notificationSettings", &T::notificationSettings),
                                        storeProperty("productMatrix", &T::productMatrix));
    return schema;
}
