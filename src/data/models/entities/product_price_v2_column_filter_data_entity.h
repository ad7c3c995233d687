#pragma once

#include "product_price_v2_single_price_column_filter_data_entity.h"

#include <QList>
#include <QString>

// One price column of the settings: a region (such as "uae") with its currencies in display order.
struct ProductPriceV2ColumnFilterDataEntity final {
    QString country;
    QString iso2;
    QList<ProductPriceV2SinglePriceColumnFilterDataEntity> currencies;

    // The column of a region whose prices (records with a currency and a symbol) give its
    // currencies, in their order.
    template<class Prices>
    [[nodiscard]] static ProductPriceV2ColumnFilterDataEntity of(const QString &country, const QString &iso2,
                                                                 const Prices &prices)
    {
        ProductPriceV2ColumnFilterDataEntity column{country, iso2, {}};
        for (const auto &price : prices)
            column.currencies.append({price.currency, price.symbol});
        return column;
    }

    // Equal when country and currencies are equal.
    bool operator==(const ProductPriceV2ColumnFilterDataEntity &other) const
    {
        return country == other.country && currencies == other.currencies;
    }
};
