#include "single_product_filter_local_model.h"

#include "data/models/general/record_map.h"
#include "data/models/remote/catalog/single_product_filter_remote_model.h"

const RecordSchema<SingleProductFilterLocalModel> &SingleProductFilterLocalModel::storeSchema()
{
    using T = SingleProductFilterLocalModel;
    static const RecordSchema<T> schema(
        QStringLiteral("SingleProductFilterLocalModel"), storeProperty("category", &T::category),
        storeProperty("displayName", &T::displayName), storeProperty("distance", &T::distance),
        storeProperty("poe", &T::poe), storeProperty("port", &T::port), storeProperty("powerBudget", &T::powerBudget),
        storeProperty("series", &T::series), storeProperty("speed", &T::speed), storeProperty("type", &T::type));
    return schema;
}

SingleProductFilterLocalModel SingleProductFilterLocalModel::fromRemote(const SingleProductFilterRemoteModel &remote)
{
    SingleProductFilterLocalModel local;
    local.displayName = remote.displayName;
    local.category = remote.category;
    local.type = remote.type;
    local.series = remote.series;
    local.poe = remote.poe;
    local.port = remote.port;
    local.powerBudget = remote.powerBudget;
    local.speed = remote.speed;
    local.distance = remote.distance;
    return local;
}

SingleProductFilterLocalModel SingleProductFilterLocalModel::fromMap(const QJsonObject &map)
{
    using namespace RecordMap;
    SingleProductFilterLocalModel local;
    local.displayName = text(map, QStringLiteral("displayName"));
    local.category = texts(map, QStringLiteral("category"));
    local.type = texts(map, QStringLiteral("type"));
    local.series = texts(map, QStringLiteral("series"));
    local.poe = texts(map, QStringLiteral("poe"));
    local.port = texts(map, QStringLiteral("port"));
    local.powerBudget = texts(map, QStringLiteral("powerBudget"));
    local.speed = texts(map, QStringLiteral("speed"));
    local.distance = texts(map, QStringLiteral("distance"));
    return local;
}

QJsonObject SingleProductFilterLocalModel::toMap() const
{
    using namespace RecordMap;
    QJsonObject map;
    putText(map, QStringLiteral("displayName"), displayName);
    putTexts(map, QStringLiteral("category"), category);
    putTexts(map, QStringLiteral("type"), type);
    putTexts(map, QStringLiteral("series"), series);
    putTexts(map, QStringLiteral("poe"), poe);
    putTexts(map, QStringLiteral("port"), port);
    putTexts(map, QStringLiteral("powerBudget"), powerBudget);
    putTexts(map, QStringLiteral("speed"), speed);
    putTexts(map, QStringLiteral("distance"), distance);
    return map;
}
