#include "login_am_detail_local_model.h"

#include "data/store/record_schema.h"

#include "data/models/general/record_map.h"

QJsonObject LoginAMDetailLocalModel::toMap() const
{
    QJsonObject map;
    RecordMap::putText(map, QStringLiteral("id"), id);
    RecordMap::putText(map, QStringLiteral("name"), name);
    RecordMap::putText(map, QStringLiteral("email"), email);
    RecordMap::putText(map, QStringLiteral("waNumber"), waNumber);
    return map;
}

LoginAMDetailLocalModel LoginAMDetailLocalModel::fromMap(const QJsonObject &map)
{
    LoginAMDetailLocalModel r;
    r.id = RecordMap::text(map, QStringLiteral("id"));
    r.name = RecordMap::text(map, QStringLiteral("name"));
    r.email = RecordMap::text(map, QStringLiteral("email"));
    r.waNumber = RecordMap::text(map, QStringLiteral("waNumber"));
    return r;
}

const RecordSchema<LoginAMDetailLocalModel> &LoginAMDetailLocalModel::storeSchema()
{
    using T = LoginAMDetailLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("LoginAMDetailLocalModel"), storeProperty("email", &T::email),
                                        storeProperty("id", &T::id), storeProperty("name", &T::name),
                                        storeProperty("waNumber", &T::waNumber));
    return schema;
}
