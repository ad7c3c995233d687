#include "login_access_level_local_model.h"

#include "data/models/general/record_map.h"

QJsonObject LoginAccessLevelLocalModel::toMap() const
{
    QJsonObject map;
    RecordMap::putText(map, QStringLiteral("accessLabel"), accessLabel);
    RecordMap::putText(map, QStringLiteral("fixValue"), fixValue);
    map.insert(QStringLiteral("accessType"), static_cast<int>(accessType));
    RecordMap::putText(map, QStringLiteral("accessValue"), accessValue);
    RecordMap::putText(map, QStringLiteral("editStatus"), editStatus);
    return map;
}

LoginAccessLevelLocalModel LoginAccessLevelLocalModel::fromMap(const QJsonObject &map)
{
    LoginAccessLevelLocalModel r;
    r.accessLabel = RecordMap::text(map, QStringLiteral("accessLabel"));
    r.fixValue = RecordMap::text(map, QStringLiteral("fixValue"));
    r.accessType = AccessLevel::fromOrdinal(map.value(QStringLiteral("accessType")).toInt(-1));
    r.accessValue = RecordMap::text(map, QStringLiteral("accessValue"));
    r.editStatus = RecordMap::text(map, QStringLiteral("editStatus"));
    return r;
}
