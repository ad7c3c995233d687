#pragma once

#include "data/models/remote/price_list/price_list_product_params_model.h"

#include <QList>
#include <QPair>
#include <QString>

class JsonTextWriter;

// One product row of a download-price workbook request: the price-list row's fields (the stock
// and carton figures already written as numbers, "" when the product has none) and the
// stock-colour thresholds.
struct DownloadPriceDownloadProductParamsModel final {
    PriceListProductParamsModel row;
    QString green;
    QString red;

    // The price-list row's keys ("part_code", the price keys … "product_weight"), then "green",
    // "red".
    [[nodiscard]] QList<QPair<QString, QString>> toMap() const;
    [[nodiscard]] QString toJson() const;
    // The same object written into a larger text.
    void writeJson(JsonTextWriter &json) const;

    bool operator==(const DownloadPriceDownloadProductParamsModel &) const = default;
};
