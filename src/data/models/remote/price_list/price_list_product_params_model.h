#pragma once

#include <QList>
#include <QPair>
#include <QString>

class JsonTextWriter;

// One product row of a price-list workbook request: the stored texts as they are ("" for a
// missing, blank or "null" text) and the product's price keys.
struct PriceListProductParamsModel final {
    QString partCode;
    // "<region>_<currency>_l1".."_l3" per allowed column, "v1".."v3", "gpl", "discount".
    QList<QPair<QString, QString>> prices;
    QString mainCategory;
    QString subCategory2New;
    QString oneLineDes;
    QString dubaiQty;
    QString transitToUae;
    QString uaeOffice;
    QString uaeWh;
    QString indiaQty;
    QString transitToIn;
    QString chinaStock;
    QString transitToCn;
    QString cartonQty;
    QString cartonWeight;
    QString productWeight;

    [[nodiscard]] QList<QPair<QString, QString>> toMap() const;
    // The row as one JSON object, keys in the order of toMap().
    [[nodiscard]] QString toJson() const;
    // The same object written into a larger text.
    void writeJson(JsonTextWriter &json) const;
    // Its members alone, into an object that the caller opened.
    void writeMembers(JsonTextWriter &json) const;

    bool operator==(const PriceListProductParamsModel &) const = default;
};
