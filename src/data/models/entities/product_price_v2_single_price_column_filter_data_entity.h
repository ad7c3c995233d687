#pragma once

#include <QString>

// One currency of a price column, such as "usd" with "$".
struct ProductPriceV2SinglePriceColumnFilterDataEntity final {
    QString currency;
    QString symbol;

    bool operator==(const ProductPriceV2SinglePriceColumnFilterDataEntity &) const = default;
};
