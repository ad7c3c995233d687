#include "login_am_detail_local_model.h"

#include "data/models/general/record_map_schema.h"

namespace {
using AmDetailField = RecordMap::Field<LoginAMDetailLocalModel, std::optional<QString>>;
constexpr std::array<AmDetailField, 4> kAmDetailFields{{{"id", &LoginAMDetailLocalModel::id},
                                                        {"name", &LoginAMDetailLocalModel::name},
                                                        {"email", &LoginAMDetailLocalModel::email},
                                                        {"waNumber", &LoginAMDetailLocalModel::waNumber}}};
} // namespace

QJsonObject LoginAMDetailLocalModel::toMap() const
{
    QJsonObject map;
    RecordMap::putFields(map, *this, kAmDetailFields);
    return map;
}

LoginAMDetailLocalModel LoginAMDetailLocalModel::fromMap(const QJsonObject &map)
{
    LoginAMDetailLocalModel r;
    RecordMap::takeFields(map, r, kAmDetailFields);
    return r;
}

const RecordSchema<LoginAMDetailLocalModel> &LoginAMDetailLocalModel::storeSchema()
{
    static const RecordSchema<LoginAMDetailLocalModel> schema =
        RecordMap::storeSchemaOf(QStringLiteral("LoginAMDetailLocalModel"), kAmDetailFields);
    return schema;
}
