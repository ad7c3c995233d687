#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One currency of a price region: level prices, list price ("gpl") and discount as texts.
struct ProductLevelPriceSinglePriceRemoteModel final {
    QString currency;
    QString symbol;
    std::optional<QString> l1;
    std::optional<QString> l2;
    std::optional<QString> l3;
    std::optional<QString> gpl;
    std::optional<QString> discount;

    [[nodiscard]] static ProductLevelPriceSinglePriceRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const ProductLevelPriceSinglePriceRemoteModel &) const = default;
};
