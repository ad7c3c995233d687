#include "login_am_detail_local_model.h"

#include "data/store/record_schema.h"

#include "data/models/general/record_map.h"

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
    using T = LoginAMDetailLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("LoginAMDetailLocalModel"),
                                        storeBaseProperty<T>("email", &T::email), storeBaseProperty<T>("id", &T::id),
                                        storeBaseProperty<T>("name", &T::name),
                                        storeBaseProperty<T>("waNumber", &T::waNumber));
    return schema;
}
