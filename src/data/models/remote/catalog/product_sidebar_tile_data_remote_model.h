#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

// One node of the category menu reply.
struct ProductSidebarTileDataRemoteModel final {
    QString title;
    std::optional<QString> desc;
    QString machineName;
    std::optional<QString> appImg;
    std::optional<QDateTime> lastModified;
    bool isProduct = false;
    QList<ProductSidebarTileDataRemoteModel> children;

    // Throws ReplyFormatError on a missing or mistyped field; nodes nested deeper than
    // maxDepth levels fail as well, so a runaway reply cannot exhaust the stack.
    [[nodiscard]] static ProductSidebarTileDataRemoteModel fromMap(const QJsonObject &map, int depth = 0);
    // "title", "desc", "machineName", "isProduct" and "subMenus".
    [[nodiscard]] QJsonObject toMap() const;
    [[nodiscard]] QString toJson() const;
    bool operator==(const ProductSidebarTileDataRemoteModel &) const = default;

    static constexpr int maxDepth = 32;
};
