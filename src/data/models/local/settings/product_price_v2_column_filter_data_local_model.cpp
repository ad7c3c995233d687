#include "product_price_v2_column_filter_data_local_model.h"

#include "data/models/general/record_map.h"

#include "data/models/entities/product_price_v2_column_filter_data_entity.h"

#include <QJsonArray>

const RecordSchema<ProductPriceV2SinglePriceColumnFilterDataLocalModel> &
ProductPriceV2SinglePriceColumnFilterDataLocalModel::storeSchema()
{
    using T = ProductPriceV2SinglePriceColumnFilterDataLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("ProductPriceV2SinglePriceColumnFilterDataLocalModel"),
                                        storeProperty("currency", &T::currency), storeProperty("symbol", &T::symbol));
    return schema;
}

ProductPriceV2SinglePriceColumnFilterDataLocalModel
ProductPriceV2SinglePriceColumnFilterDataLocalModel::fromMap(const QJsonObject &map)
{
    ProductPriceV2SinglePriceColumnFilterDataLocalModel price;
    price.currency = map.value(QStringLiteral("currency")).toString();
    price.symbol = map.value(QStringLiteral("symbol")).toString();
    return price;
}

QJsonObject ProductPriceV2SinglePriceColumnFilterDataLocalModel::toMap() const
{
    return {{QStringLiteral("currency"), currency}, {QStringLiteral("symbol"), symbol}};
}

const RecordSchema<ProductPriceV2ColumnFilterDataLocalModel> &ProductPriceV2ColumnFilterDataLocalModel::storeSchema()
{
    using T = ProductPriceV2ColumnFilterDataLocalModel;
    static const RecordSchema<T> schema(QStringLiteral("ProductPriceV2ColumnFilterDataLocalModel"),
                                        storeProperty("country", &T::country), storeProperty("iso2", &T::iso2),
                                        storeProperty("prices", &T::prices));
    return schema;
}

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

ProductPriceV2ColumnFilterDataEntity ProductPriceV2ColumnFilterDataLocalModel::toEntity() const
{
    return ProductPriceV2ColumnFilterDataEntity::of(country, iso2, prices);
}

ProductPriceV2ColumnFilterDataLocalModel ProductPriceV2ColumnFilterDataLocalModel::fromMap(const QJsonObject &map)
{
    ProductPriceV2ColumnFilterDataLocalModel column;
    column.country = map.value(QStringLiteral("country")).toString();
    column.iso2 = map.value(QStringLiteral("iso2")).toString();
    for (const QJsonValue &price : map.value(QStringLiteral("prices")).toArray())
        column.prices.append(ProductPriceV2SinglePriceColumnFilterDataLocalModel::fromMap(price.toObject()));
    return column;
}

QJsonObject ProductPriceV2ColumnFilterDataLocalModel::toMap() const
{
    return {{QStringLiteral("country"), country},
            {QStringLiteral("iso2"), iso2},
            {QStringLiteral("prices"), RecordMap::maps(prices)}};
}
