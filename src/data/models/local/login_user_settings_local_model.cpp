#include "login_user_settings_local_model.h"

#include "data/models/general/record_map_schema.h"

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
    static const RecordSchema<LoginUserSettingsLocalModel> schema =
        RecordMap::storeSchemaOf(QStringLiteral("LoginUserSettingsLocalModel"), kUserSettingsFields);
    return schema;
}
