/*
 * Converts the facet choices of one category between the server's form, a JSON map and the store.
 * One table of names and member pointers drives the schema, fromMap and toMap, so the three agree
 * on the facet lists. displayName is a single text and does not fit the table's type, so each of
 * the three handles it separately.
 */
#include "single_product_filter_local_model.h"

#include "data/models/general/record_map_schema.h"
#include "data/models/remote/catalog/single_product_filter_remote_model.h"

namespace {
// The facet lists, each under its member's name.
using FacetList = RecordMap::Field<SingleProductFilterLocalModel, std::optional<QStringList>>;
// A new facet list needs one row here and a larger array size; a ninth row would not compile with
// the size at 8. Each name serves both as stored property and as map key, so renaming one affects
// data already written under the old name.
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
    static const RecordSchema<T> schema =
        RecordMap::storeSchemaOf(QStringLiteral("SingleProductFilterLocalModel"), kFacetLists,
                                 storeBaseProperty<T>("displayName", &T::displayName));
    return schema;
}

SingleProductFilterLocalModel SingleProductFilterLocalModel::fromRemote(const SingleProductFilterRemoteModel &remote)
{
    // Initialises the two bases in turn: an empty ValueRecord, then the shared fields copied from
    // the remote model.
    return {{}, remote};
}

SingleProductFilterLocalModel SingleProductFilterLocalModel::fromMap(const QJsonObject &map)
{
    SingleProductFilterLocalModel local;
    local.displayName = RecordMap::text(map, QStringLiteral("displayName"));
    // Fills the eight lists by the same table that toMap writes from.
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
