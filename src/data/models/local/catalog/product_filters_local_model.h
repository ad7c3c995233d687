#pragma once

#include "single_product_filter_local_model.h"

#include <limits>

template<class T>
class CollectionSchema;

struct ProductFiltersRemoteModel;

// The stored filter facets: one record (id 1) with one entry per top-level category, in tree
// order; an entry is absent when the server sent no facets for that category.
struct ProductFiltersLocalModel final : ValueRecord<ProductFiltersLocalModel> {
    qint64 id = 1;
    QList<std::optional<SingleProductFilterLocalModel>> filtersList;

    bool operator==(const ProductFiltersLocalModel &) const = default;
    [[nodiscard]] static ProductFiltersLocalModel fromRemote(const ProductFiltersRemoteModel &remote);
    [[nodiscard]] static ProductFiltersLocalModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
    static const CollectionSchema<ProductFiltersLocalModel> &storeSchema();
};
