#pragma once

#include <QJsonObject>
#include <QString>

#include <optional>

// One line of the product list's open orders: quantities on order per warehouse region.
struct OpenOrderRemoteModel final {
    QString partcode;
    QString modelId;
    std::optional<QString> dubai;
    std::optional<QString> china;
    std::optional<QString> india;

    // Throws ReplyFormatError when "partcode" or "model_id" is not a text, or a region is
    // neither a text nor null.
    [[nodiscard]] static OpenOrderRemoteModel fromMap(const QJsonObject &map);
    [[nodiscard]] QJsonObject toMap() const;
    bool operator==(const OpenOrderRemoteModel &) const = default;
};
