#pragma once

#include "data/models/remote/catalog/product_price_v2_remote_model.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// The back-end's new values of one product after a bulk update, read by fromMap: "model_id" must
// be a text; every other value a text or absent (null counts as absent); anything else fails
// with ReplyFormatError.

struct PriceListUpdatedStockResponseRemoteModel final {
    QString modelId;
    std::optional<QString> chinaStock, uaeStock, uaeOffice, uaeWh, usaStock, minStock, transitToUae, transitToCn,
        transitToUsa, transitToIn, indiaQty, transitToUaeEta, transitToCnEta, transitToInEta;

    [[nodiscard]] static PriceListUpdatedStockResponseRemoteModel fromMap(const QJsonObject &map);
};

struct PriceListUpdatedPriceResponseRemoteModel final {
    QString modelId;
    std::optional<ProductPriceV2RemoteModel> priceV2;

    [[nodiscard]] static PriceListUpdatedPriceResponseRemoteModel fromMap(const QJsonObject &map);
};

struct PriceListUpdatedCartonResponseRemoteModel final {
    QString modelId;
    std::optional<QString> cartonQty, cartonWeight, productWeight;

    [[nodiscard]] static PriceListUpdatedCartonResponseRemoteModel fromMap(const QJsonObject &map);
};

struct PriceListUpdatedStockColorResponseRemoteModel final {
    QString modelId;
    std::optional<QString> stockColorId, blue, green, yellow, orange, red, gray, updatedAt, updatedBy;

    [[nodiscard]] static PriceListUpdatedStockColorResponseRemoteModel fromMap(const QJsonObject &map);
};
