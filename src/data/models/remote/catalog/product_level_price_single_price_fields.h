#pragma once

#include <QString>

#include <optional>

// One currency of a price region as the server sends and keeps it: level prices, list price
// ("gpl") and discount as texts.
struct ProductLevelPriceSinglePriceFields {
    QString currency;
    QString symbol;
    std::optional<QString> l1;
    std::optional<QString> l2;
    std::optional<QString> l3;
    std::optional<QString> gpl;
    std::optional<QString> discount;

    bool operator==(const ProductLevelPriceSinglePriceFields &) const = default;
};
