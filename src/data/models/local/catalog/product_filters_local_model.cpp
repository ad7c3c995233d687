/*
 * Turns the filter facets of a server reply into the single stored record, and converts that
 * record to and from a JSON map. Each conversion walks the list in order and leaves the content of
 * an entry to SingleProductFilterLocalModel. Absent entries are kept as gaps, because an entry's
 * position ties it to its category.
 */
#include "product_filters_local_model.h"

#include "data/models/remote/catalog/product_filters_remote_model.h"
#include "data/store/collection_registry.h"

#include <QJsonArray>

const CollectionSchema<ProductFiltersLocalModel> &ProductFiltersLocalModel::storeSchema()
{
    using T = ProductFiltersLocalModel;
    static const CollectionSchema<T> schema(QStringLiteral("ProductFiltersLocalModel"), &T::id, {},
                                            storeProperty("filtersList", &T::filtersList));
    return schema;
}

VTX_STORE_REGISTER_COLLECTION(ProductFiltersLocalModel)

ProductFiltersLocalModel ProductFiltersLocalModel::fromRemote(const ProductFiltersRemoteModel &remote)
{
    // The id keeps its default of 1, so a new reply takes the place of the same record.
    ProductFiltersLocalModel local;
    for (const auto &entry : remote.filters)
        local.filtersList.append(entry ? std::optional(SingleProductFilterLocalModel::fromRemote(*entry))
                                       : std::nullopt);
    return local;
}

ProductFiltersLocalModel ProductFiltersLocalModel::fromMap(const QJsonObject &map)
{
    ProductFiltersLocalModel local;
    // A missing or non-integer id falls back to 1.
    local.id = map.value(QStringLiteral("id")).toInteger(1);
    // A missing or non-array value gives an empty list; an object followed by null gives two
    // entries, the second absent.
    for (const QJsonValue &entry : map.value(QStringLiteral("filtersList")).toArray())
        local.filtersList.append(
            entry.isObject() ? std::optional(SingleProductFilterLocalModel::fromMap(entry.toObject())) : std::nullopt);
    return local;
}

QJsonObject ProductFiltersLocalModel::toMap() const
{
    QJsonArray list;
    // Writing null for a gap lets fromMap restore the same positions.
    for (const auto &entry : filtersList)
        list.append(entry ? QJsonValue(entry->toMap()) : QJsonValue(QJsonValue::Null));
    return {{QStringLiteral("id"), id}, {QStringLiteral("filtersList"), list}};
}
