#include "single_product_filter_local_model.h"

#include "data/models/general/record_map.h"
#include "data/models/remote/catalog/single_product_filter_remote_model.h"

namespace {
// The facet lists, each under its member's name.
using FacetList = RecordMap::Field<SingleProductFilterLocalModel, std::optional<QStringList>>;
constexpr std::array<FacetList, 8> kFacetLists{{{"category", &SingleProductFilterLocalModel::category},
                                                {"type", &SingleProductFilterLocalModel::type},
                                                {"series", &SingleProductFilterLocalModel::series},
                                                {"poe", &SingleProductFilterLocalModel::poe},
                                                {"port", &SingleProductFilterLocalModel::port},
                                                {"powerBudget", &SingleProductFilterLocalModel::powerBudget},
                                                {"speed", &SingleProductFilterLocalModel::speed},
                                                {"distance", &SingleProductFilterLocalModel::distance}}};
} // namespace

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
    SingleProductFilterLocalModel local;
    local.displayName = RecordMap::text(map, QStringLiteral("displayName"));
    RecordMap::takeFields(map, local, kFacetLists);
    return local;
}

QJsonObject SingleProductFilterLocalModel::toMap() const
{
    QJsonObject map;
    RecordMap::putText(map, QStringLiteral("displayName"), displayName);
    RecordMap::putFields(map, *this, kFacetLists);
    return map;
}
