#include "login_user_settings_local_model.h"

#include "data/store/record_schema.h"

#include "data/models/general/record_map.h"

namespace {
using UserSettingsField = RecordMap::Field<LoginUserSettingsLocalModel, std::optional<QString>>;
constexpr std::array<UserSettingsField, 3> kUserSettingsFields{{{"aedRate", &LoginUserSettingsLocalModel::aedRate},
                                                                {"rmbRate", &LoginUserSettingsLocalModel::rmbRate},
                                                                {"inrRate", &LoginUserSettingsLocalModel::inrRate}}};
} // namespace

QJsonObject LoginUserSettingsLocalModel::toMap() const
{
    QJsonObject map;
    RecordMap::putFields(map, *this, kUserSettingsFields);
    return map;
}

LoginUserSettingsLocalModel LoginUserSettingsLocalModel::fromMap(const QJsonObject &map)
{
    LoginUserSettingsLocalModel r;
    RecordMap::takeFields(map, r, kUserSettingsFields);
    return r;
}

const RecordSchema<LoginUserSettingsLocalModel> &LoginUserSettingsLocalModel::storeSchema()
{
    using T = LoginUserSettingsLocalModel;
    static const RecordSchema<T> schema(
        QStringLiteral("LoginUserSettingsLocalModel"), storeBaseProperty<T>("aedRate", &T::aedRate),
        storeBaseProperty<T>("inrRate", &T::inrRate), storeBaseProperty<T>("rmbRate", &T::rmbRate));
    return schema;
}
