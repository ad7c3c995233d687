#include "guest_access_level_settings_local_model.h"

#include "data/store/record_schema.h"

QJsonObject GuestAccessLevelSettingsLocalModel::toMap() const
{
    QJsonObject map;
#define VTX_PUT(field, key) map.insert(QStringLiteral(#field), field);
    VTX_GUEST_ACCESS_SWITCHES(VTX_PUT)
#undef VTX_PUT
    return map;
}

GuestAccessLevelSettingsLocalModel GuestAccessLevelSettingsLocalModel::fromMap(const QJsonObject &map)
{
    GuestAccessLevelSettingsLocalModel r;
#define VTX_GET(field, key) r.field = map.value(QStringLiteral(#field)).toBool(false);
    VTX_GUEST_ACCESS_SWITCHES(VTX_GET)
#undef VTX_GET
    return r;
}

const RecordSchema<GuestAccessLevelSettingsLocalModel> &GuestAccessLevelSettingsLocalModel::storeSchema()
{
    using T = GuestAccessLevelSettingsLocalModel;
#define VTX_STORE(field, key) , storeProperty(#field, &T::field)
    static const RecordSchema<T> schema(QStringLiteral("GuestAccessLevelSettingsLocalModel")
                                            VTX_GUEST_ACCESS_SWITCHES(VTX_STORE));
#undef VTX_STORE
    return schema;
}
