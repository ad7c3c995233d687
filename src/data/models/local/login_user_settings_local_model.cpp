#include "login_user_settings_local_model.h"

#include "data/store/record_schema.h"

#include "data/models/general/record_map.h"

QJsonObject LoginUserSettingsLocalModel::toMap() const
{
    QJsonObject map;
    RecordMap::putText(map, QStringLiteral("aedRate"), aedRate);
    RecordMap::putText(map, QStringLiteral("rmbRate"), rmbRate);
    RecordMap::putText(map, QStringLiteral("inrRate"), inrRate);
    return map;
}

LoginUserSettingsLocalModel LoginUserSettingsLocalModel::fromMap(const QJsonObject &map)
{
    LoginUserSettingsLocalModel r;
    r.aedRate = RecordMap::text(map, QStringLiteral("aedRate"));
    r.rmbRate = RecordMap::text(map, QStringLiteral("rmbRate"));
    r.inrRate = RecordMap::text(map, QStringLiteral("inrRate"));
    return r;
}

const RecordSchema<LoginUserSettingsLocalModel> &LoginUserSettingsLocalModel::storeSchema()
{
    using T = LoginUserSettingsLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("LoginUserSettingsLocalModel"),
                                        storeProperty("aedRate", &T::aedRate), storeProperty("inrRate", &T::inrRate),
                                        storeProperty("rmbRate", &T::rmbRate));
    return schema;
}
