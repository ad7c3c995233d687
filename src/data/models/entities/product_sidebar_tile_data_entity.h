#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// One node of the catalog tree (a category, a sub-category or a series). `children[i]` is the
// child at position i + 1.
struct ProductSidebarTileDataEntity final {
    QString title;
    std::optional<QString> desc;
    // The machine names on the path from the top, joined with "___".
    QString value;
    QString machineName;
    std::optional<QString> imageUrl;
    std::optional<QDateTime> lastModified;
    // True exactly when the node has no children.
    bool isSeriesPage = true;
    // The 1-based positions on the path from the top, joined with ".".
    QString priority;
    // The value of every node below this one, each once.
    QStringList keywords;
    QList<ProductSidebarTileDataEntity> children;

    // Defined where the type is complete: the children list compares nodes of this type.
    bool operator==(const ProductSidebarTileDataEntity &other) const;
};
