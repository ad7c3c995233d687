#pragma once

#include "stock_color_fields.h"

#include <QJsonObject>

// A product's stock colours ("stock_color"; its keys are in lower camel case).
struct StockColorRemoteModel final : StockColorFields {
    [[nodiscard]] static StockColorRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const StockColorRemoteModel &) const = default;
};
