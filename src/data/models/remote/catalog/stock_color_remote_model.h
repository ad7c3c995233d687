#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// A product's stock colours ("stock_color"; its keys are in lower camel case).
struct StockColorRemoteModel final {
    std::optional<QString> stockColorId;
    std::optional<QString> modelId;
    std::optional<QString> partCode;
    std::optional<QString> blue;
    std::optional<QString> yellow;
    std::optional<QString> green;
    std::optional<QString> orange;
    std::optional<QString> red;
    std::optional<QString> gray;
    std::optional<QString> updatedAt;
    std::optional<QString> updatedBy;

    [[nodiscard]] static StockColorRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const StockColorRemoteModel &) const = default;
};
