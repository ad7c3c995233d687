#include "notification_settings_local_model.h"

#include "data/store/record_schema.h"

QJsonObject NotificationSettingsLocalModel::toMap() const
{
    QJsonObject map;
#define VTX_PUT(field, key) map.insert(QStringLiteral(#field), field);
    VTX_NOTIFICATION_SWITCHES(VTX_PUT)
#undef VTX_PUT
    return map;
}

NotificationSettingsLocalModel NotificationSettingsLocalModel::fromMap(const QJsonObject &map)
{
    NotificationSettingsLocalModel r;
#define VTX_GET(field, key) r.field = map.value(QStringLiteral(#field)).toBool(false);
    VTX_NOTIFICATION_SWITCHES(VTX_GET)
#undef VTX_GET
    return r;
}

const RecordSchema<NotificationSettingsLocalModel> &NotificationSettingsLocalModel::storeSchema()
{
    using T = NotificationSettingsLocalModel;
#define VTX_STORE(field, key) , storeProperty(#field, &T::field)
    static const RecordSchema<T> schema(QStringLiteral("NotificationSettingsLocalModel")
                                            VTX_NOTIFICATION_SWITCHES(VTX_STORE));
#undef VTX_STORE
    return schema;
}
