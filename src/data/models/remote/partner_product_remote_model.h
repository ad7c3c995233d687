#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One product of the partner's own price list as the partner panel sends it. Price and stock
// travel as texts.
struct PartnerProductRemoteModel final {
    QString partnerProductId;
    QString partnerId;
    QString modelId;
    QString productCode;
    std::optional<QString> productCountry;
    std::optional<QString> productCurrency;
    std::optional<QString> productPrice;
    std::optional<QString> productStock;
    std::optional<QString> category;
    std::optional<QString> type;
    std::optional<QString> series;
    std::optional<QString> oneLineDes;
    std::optional<QString> status;
    std::optional<QString> updatedDate;
    std::optional<QString> symbol;

    bool operator==(const PartnerProductRemoteModel &) const = default;
    // "partner_product_id", "partner_id" and "model_id" are empty unless texts; "product_code"
    // must be a text; the rest are texts or absent. Throws ReplyFormatError otherwise.
    static PartnerProductRemoteModel fromMap(const QJsonObject &map);
};
