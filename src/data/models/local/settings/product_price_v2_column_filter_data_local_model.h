/*
 * Holds a price column as a plain value with its currencies nested inside, convertible to and from
 * its entity.
 */
#pragma once

#include "product_price_v2_single_price_column_filter_data_local_model.h"

// Naming the entity is enough for the two signatures below; the source file includes its full
// type.
struct ProductPriceV2ColumnFilterDataEntity;

// A stored price column: a country with the currencies its prices are shown in.
struct ProductPriceV2ColumnFilterDataLocalModel final : ValueRecord<ProductPriceV2ColumnFilterDataLocalModel> {
    QString country;
    QString iso2;
    QList<ProductPriceV2SinglePriceColumnFilterDataLocalModel> prices;

    bool operator==(const ProductPriceV2ColumnFilterDataLocalModel &) const = default;
    [[nodiscard]] static ProductPriceV2ColumnFilterDataLocalModel
    fromEntity(const ProductPriceV2ColumnFilterDataEntity &entity);
    [[nodiscard]] ProductPriceV2ColumnFilterDataEntity toEntity() const;
    static const RecordSchema<ProductPriceV2ColumnFilterDataLocalModel> &storeSchema();
};
