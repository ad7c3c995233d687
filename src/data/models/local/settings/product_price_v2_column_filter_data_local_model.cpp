/*
 * Converts a price column between its entity and its stored form, and names the stored properties.
 * The column holds its currencies as a list of nested records, so one stored column carries them
 * all.
 */
#include "product_price_v2_column_filter_data_local_model.h"

#include "data/models/entities/product_price_v2_column_filter_data_entity.h"

const RecordSchema<ProductPriceV2ColumnFilterDataLocalModel> &ProductPriceV2ColumnFilterDataLocalModel::storeSchema()
{
    using T = ProductPriceV2ColumnFilterDataLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("ProductPriceV2ColumnFilterDataLocalModel"),
                                        storeProperty("country", &T::country), storeProperty("iso2", &T::iso2),
                                        storeProperty("prices", &T::prices));
    return schema;
}

// Builds one price record for each currency of the entity, in the same order, taking only the
// currency and its symbol. An entity without currencies gives an empty price list.
ProductPriceV2ColumnFilterDataLocalModel
ProductPriceV2ColumnFilterDataLocalModel::fromEntity(const ProductPriceV2ColumnFilterDataEntity &entity)
{
    ProductPriceV2ColumnFilterDataLocalModel column;
    column.country = entity.country;
    column.iso2 = entity.iso2;
    for (const auto &currency : entity.currencies) {
        ProductPriceV2SinglePriceColumnFilterDataLocalModel price;
        price.currency = currency.currency;
        price.symbol = currency.symbol;
        column.prices.append(price);
    }
    return column;
}

// Leaves the building of the entity to its own factory, which receives the stored price records
// directly.
ProductPriceV2ColumnFilterDataEntity ProductPriceV2ColumnFilterDataLocalModel::toEntity() const
{
    return ProductPriceV2ColumnFilterDataEntity::of(country, iso2, prices);
}
