#pragma once

#include <QString>

#include <optional>

// What the partner panel says of one product of the partner's own price list and the stored
// product keeps as it was sent. Price and stock travel as texts.
struct PartnerProductFields {
    QString modelId;
    QString partnerProductId;
    QString partnerId;
    QString partcode;
    std::optional<QString> country;
    std::optional<QString> currency;
    std::optional<QString> price;
    std::optional<QString> stock;
    std::optional<QString> category;
    std::optional<QString> type;
    std::optional<QString> series;
    std::optional<QString> onelineDescription;
    std::optional<QString> status;
    std::optional<QString> updatedDate;
    std::optional<QString> symbol;

    bool operator==(const PartnerProductFields &) const = default;
};
