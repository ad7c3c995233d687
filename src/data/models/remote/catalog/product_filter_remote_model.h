#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// A product's facet values ("filter"), which the page filters compare.
struct ProductFilterRemoteModel final {
    std::optional<QString> id;
    std::optional<QString> partCode;
    std::optional<QString> category;
    std::optional<QString> displayCategory;
    QString modelId;
    std::optional<QString> type;
    std::optional<QString> poe;
    std::optional<QString> series;
    // The non-empty "speed" texts of the "speed" objects, in order; none when missing.
    std::optional<QStringList> speed;
    std::optional<QString> distance;
    std::optional<QString> port;
    std::optional<QString> powerBudget;
    std::optional<QString> downlink;
    std::optional<QString> uplink;
    std::optional<QString> priority;
    std::optional<QString> status;

    [[nodiscard]] static ProductFilterRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const ProductFilterRemoteModel &) const = default;
};
