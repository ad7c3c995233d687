#pragma once

#include "product_price_v2_single_price_column_filter_data_entity.h"

#include <QList>
#include <QString>

// One price column of the settings: a region (such as "uae") with its currencies in display order.
struct ProductPriceV2ColumnFilterDataEntity final {
    QString country;
    QString iso2;
    QList<ProductPriceV2SinglePriceColumnFilterDataEntity> currencies;

    // Equal when country and currencies are equal.
    bool operator==(const ProductPriceV2ColumnFilterDataEntity &other) const
    {
        return country == other.country && currencies == other.currencies;
    }
};
