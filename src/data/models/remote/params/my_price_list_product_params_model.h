#pragma once

#include <QList>
#include <QPair>
#include <QString>

class JsonTextWriter;
struct PartnerProductLocalModel;

// One product row of the partner's price-list download.
struct MyPriceListProductParamsModel final {
    QString productCode;
    QString productCountry;
    QString productCurrency;
    QString category;
    QString type;
    QString series;
    QString oneLineDes;
    QString productPrice;
    QString productStock;

    // "product_code", "product_country", "product_currency", "category", "type", "series",
    // "one_line_des", "product_price", "product_stock", in that order: the back-end reads a row's
    // members by position.
    [[nodiscard]] QList<QPair<QString, QString>> toMap() const;
    // The row as one JSON object, keys in the order of toMap().
    [[nodiscard]] QString toJson() const;
    // The same object written into a larger text, with QJsonDocument's escapes (the writer's
    // qtDocument escapes).
    void writeJson(JsonTextWriter &json) const;
};

// The download row of a stored partner product: each value as stored, or "" when it is absent,
// empty or holds "null".
[[nodiscard]] MyPriceListProductParamsModel convertPriceListProductModel(const PartnerProductLocalModel &product);
