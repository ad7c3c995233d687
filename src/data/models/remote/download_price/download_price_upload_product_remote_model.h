#pragma once

#include "data/models/remote/catalog/product_price_v2_remote_model.h"

#include <QJsonObject>
#include <QString>

#include <optional>

// One product of an upload's reply: its model id and the values the back-end now holds. A value
// is the text form of whatever the reply gives (the number 12 is "12"); none when the reply
// leaves it out or gives null, and then the stored field stays as it is.
struct DownloadPriceUploadProductRemoteModel final {
    QString modelId;
    std::optional<QString> partCode;
    std::optional<QString> indiaQty;
    std::optional<QString> chinaStock;
    std::optional<QString> uaeStock;
    std::optional<QString> uaeOffice;
    std::optional<QString> uaeWh;
    std::optional<QString> usaStock;
    std::optional<QString> minStock;
    std::optional<QString> transitToCn;
    std::optional<QString> transitToUae;
    std::optional<QString> transitToUsa;
    std::optional<QString> transitToIn;
    std::optional<QString> cartonQty;
    std::optional<QString> cartonWeight;
    std::optional<QString> productWeight;
    std::optional<QString> green;
    std::optional<QString> red;
    // The product's new prices of a price upload, when the reply gives them.
    std::optional<ProductPriceV2RemoteModel> priceV2;

    // "model_id" must be a text and a present "price_v2" an object of the price form; anything
    // else fails with a ReplyFormatError.
    [[nodiscard]] static DownloadPriceUploadProductRemoteModel fromMap(const QJsonObject &map);

    bool operator==(const DownloadPriceUploadProductRemoteModel &) const = default;
};
