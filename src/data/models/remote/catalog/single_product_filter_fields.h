#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The facet choices of one top-level category, as the reply gives them and as they are stored; an
// absent list offers no values.
struct SingleProductFilterFields {
    std::optional<QString> displayName;
    std::optional<QStringList> category;
    std::optional<QStringList> type;
    std::optional<QStringList> series;
    std::optional<QStringList> poe;
    std::optional<QStringList> port;
    std::optional<QStringList> powerBudget;
    std::optional<QStringList> speed;
    std::optional<QStringList> distance;

    bool operator==(const SingleProductFilterFields &) const = default;
};
