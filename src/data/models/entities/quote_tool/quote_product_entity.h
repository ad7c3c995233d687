#pragma once

#include "constants/app_enumerations.h"

#include <QString>

#include <optional>

// A line inside a quote snapshot: the fields of a working-quote line, unchanged.
struct QuoteProductEntity {
    QString modelId;
    QString partcode;
    std::optional<QString> title;
    qint64 qty = 0;
    std::optional<double> listPrice;
    std::optional<double> unitPrice;
    std::optional<double> discount;
    bool priceEdited = false;
    std::optional<ProductPriceFormatEnum> priceFormat;

    bool operator==(const QuoteProductEntity &) const = default;
};
