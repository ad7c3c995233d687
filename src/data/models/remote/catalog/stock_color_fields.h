#pragma once

#include <QString>

#include <optional>

// A product's stock-colour values as the server sends and keeps them; updatedAt is the server's
// text.
struct StockColorFields {
    std::optional<QString> stockColorId;
    std::optional<QString> modelId;
    std::optional<QString> partCode;
    std::optional<QString> blue;
    std::optional<QString> yellow;
    std::optional<QString> orange;
    std::optional<QString> green;
    std::optional<QString> gray;
    std::optional<QString> red;
    std::optional<QString> updatedBy;
    std::optional<QString> updatedAt;

    bool operator==(const StockColorFields &) const = default;
};
