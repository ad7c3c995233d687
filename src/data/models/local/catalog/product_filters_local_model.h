#pragma once

#include "data/models/general/value_record.h"

#include "single_product_filter_local_model.h"

#include <QList>

template <class T>
class CollectionSchema;

// The catalog's filter facets, one entry per top-level category in tree order (absent when the
// server sent none for it). The collection holds one record, id 1.
struct ProductFiltersLocalModel final : ValueRecord<ProductFiltersLocalModel> {
    qint64 id = 1;
    QList<std::optional<SingleProductFilterLocalModel>> filtersList;

    bool operator==(const ProductFiltersLocalModel &) const = default;
    static const CollectionSchema<ProductFiltersLocalModel> &storeSchema();
};
