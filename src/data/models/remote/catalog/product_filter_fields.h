#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// A product's facet values ("filter") as the server sends and keeps them; every value may be
// absent.
struct ProductFilterFields {
    std::optional<QString> id;
    std::optional<QString> category;
    std::optional<QString> displayCategory;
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

    bool operator==(const ProductFilterFields &) const = default;
};
