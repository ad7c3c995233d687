#include "login_am_detail_local_model.h"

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
