#pragma once

#include "stock_color_fields.h"

#include "data/models/general/record_map.h"

#include <QJsonObject>

#include <span>

// A product's stock colours ("stock_color"; its keys are in lower camel case).
struct StockColorRemoteModel final : StockColorFields {
    [[nodiscard]] static StockColorRemoteModel fromMap(const QJsonObject &map);
    // Its keys with their members, in the order fromMap reads them (each a text or none); the
    // product list's one-pass reader reads them from this list too.
    [[nodiscard]] static std::span<const RecordMap::Field<StockColorRemoteModel, std::optional<QString>>> replyTexts();
    bool operator==(const StockColorRemoteModel &) const = default;
};
