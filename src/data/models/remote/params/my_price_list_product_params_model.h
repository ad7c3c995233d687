#pragma once

#include <QJsonObject>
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

    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] QString toJson() const;
    // The object of toMap() written into a larger text as QJsonDocument writes it: keys sorted,
    // escapes as its own (the writer's qtDocument escapes).
    void writeJson(JsonTextWriter &json) const;
};

// The download row of a stored partner product: each value as stored, or "" when it is absent,
// empty or holds "null".
[[nodiscard]] MyPriceListProductParamsModel convertPriceListProductModel(const PartnerProductLocalModel &product);
