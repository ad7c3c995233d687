/*
 * Turns the server's category menu into the catalog tree by recursion. Each node's value and
 * priority extend those of its parent, so they are set on the way down, while keywords and
 * isSeriesPage depend on the finished children and are set on the way back up. fromMenu then reads
 * the titles and machine names off the top level.
 */
#include "product_sidebar_entity.h"

#include "data/models/remote/catalog/product_sidebar_tile_data_remote_model.h"

bool ProductSidebarTileDataEntity::operator==(const ProductSidebarTileDataEntity &other) const
{
    return ProductSidebarTileFields::operator==(other) && desc == other.desc && imageUrl == other.imageUrl
           && lastModified == other.lastModified && isSeriesPage == other.isSeriesPage && children == other.children;
}

namespace {

QString joined(const QString &parent, const QString &part, const QString &separator)
{
    // An empty side brings no separator, so a top-level node's value is its bare machine name.
    if (parent.isEmpty())
        return part;
    if (part.isEmpty())
        return parent;
    return parent + separator + part;
}

QList<ProductSidebarTileDataEntity> buildLevel(const QList<ProductSidebarTileDataRemoteModel> &nodes,
                                               const QString &parentValue, const QString &parentPriority, bool topLevel)
{
    QList<ProductSidebarTileDataEntity> level;
    int position = 0;
    for (const auto &node : nodes) {
        // Skipped before the position is counted, so the remaining nodes are numbered without
        // gaps. At the top level a product node is kept.
        if (!topLevel && node.isProduct)
            continue;
        ++position;
        ProductSidebarTileDataEntity entity;
        entity.title = node.title;
        entity.desc = node.desc && !node.desc->isEmpty() ? node.desc : std::nullopt;
        entity.machineName = node.machineName;
        entity.value = joined(parentValue, node.machineName, QStringLiteral("___"));
        // The second kept child of the node "3" gets "3.2".
        entity.priority = joined(parentPriority, QString::number(position), QStringLiteral("."));
        entity.imageUrl = node.appImg;
        entity.lastModified = node.lastModified;
        entity.children = buildLevel(node.children, entity.value, entity.priority, false);
        entity.isSeriesPage = entity.children.isEmpty();
        for (const auto &child : entity.children) {
            // The child's keywords already hold everything below it, so one level of gathering
            // covers the whole subtree. The checks keep a value that occurs twice from being
            // listed twice.
            if (!entity.keywords.contains(child.value))
                entity.keywords.append(child.value);
            for (const QString &keyword : child.keywords) {
                if (!entity.keywords.contains(keyword))
                    entity.keywords.append(keyword);
            }
        }
        level.append(entity);
    }
    return level;
}

} // namespace

ProductSidebarEntity ProductSidebarEntity::fromMenu(const QList<ProductSidebarTileDataRemoteModel> &menu)
{
    ProductSidebarEntity tree;
    tree.children = buildLevel(menu, QString(), QString(), true);
    for (const auto &node : tree.children) {
        tree.productTabs.append(node.title);
        tree.categoryFilters.append(node.machineName);
    }
    return tree;
}
