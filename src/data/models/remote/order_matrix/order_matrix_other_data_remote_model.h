#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One row of an order aggregate tab (continent, country, company, product, account manager) as
// the back-end totalled it. Every field is optional: the figures take the text form of any value
// (a number 12.5 reads "12.5"); `customType` and `customerCountry` must be texts and are kept
// trimmed, none when blank.
struct OrderMatrixOtherDataRemoteModel {
    std::optional<QString> id;
    std::optional<QString> name;
    std::optional<QString> customType;
    std::optional<QString> customerCountry;
    std::optional<QString> price;
    std::optional<QString> shipmentQty;
    std::optional<QString> percentage;
    std::optional<QString> stockPercentage;

    [[nodiscard]] static OrderMatrixOtherDataRemoteModel fromMap(const QJsonObject &map);
};
