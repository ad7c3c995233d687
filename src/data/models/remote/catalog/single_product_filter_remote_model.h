#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The facet choices of one top-level category ("filter_values" -> "category_param").
struct SingleProductFilterRemoteModel final {
    std::optional<QString> displayName;
    std::optional<QStringList> category;
    std::optional<QStringList> type;
    std::optional<QStringList> series;
    std::optional<QStringList> poe;
    std::optional<QStringList> port;
    std::optional<QStringList> powerBudget;
    std::optional<QStringList> speed;
    std::optional<QStringList> distance;

    // "display_category" must be a non-empty array; its first element is the display name.
    [[nodiscard]] static SingleProductFilterRemoteModel fromMap(const QJsonObject &map);
    bool operator==(const SingleProductFilterRemoteModel &) const = default;
};
