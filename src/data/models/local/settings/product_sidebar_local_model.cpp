/*
 * Carries the catalog tree between stored records, entities and JSON maps. The tile's
 * fromEntity(), toEntity() and fromMap() call themselves on the child nodes, so a tree is
 * converted from the top down with its sibling order kept. The tree type hands its top-level nodes
 * to those methods and copies its two text lists beside them.
 */
#include "product_sidebar_local_model.h"

#include "data/models/entities/product_sidebar_entity.h"
#include "data/models/general/record_map.h"

#include <QJsonArray>

// Compares the inherited fields first, then the ones added here. Comparing the children lists
// comes back to this operator for the nodes below, so equality covers the whole subtree. A new
// field of this type must be added by hand.
bool ProductSidebarTileDataLocalModel::operator==(const ProductSidebarTileDataLocalModel &o) const
{
    return ProductSidebarTileFields::operator==(o) && description == o.description && image == o.image
           && lastModified == o.lastModified && isSeriesPage == o.isSeriesPage && children == o.children;
}

const RecordSchema<ProductSidebarTileDataLocalModel> &ProductSidebarTileDataLocalModel::storeSchema()
{
    using T = ProductSidebarTileDataLocalModel;
    // The fields inherited from ProductSidebarTileFields go through storeBaseProperty<T>, because
    // a pointer such as &T::title has the base's member type, not that of T.
    static const RecordSchema<T> schema(
        QStringLiteral("ProductSidebarTileDataLocalModel"), storeProperty("children", &T::children),
        storeProperty("description", &T::description), storeProperty("image", &T::image),
        storeProperty("isSeriesPage", &T::isSeriesPage), storeBaseProperty<T>("keywords", &T::keywords),
        storeProperty("lastModified", &T::lastModified), storeBaseProperty<T>("machineName", &T::machineName),
        storeBaseProperty<T>("priority", &T::priority), storeBaseProperty<T>("title", &T::title),
        storeBaseProperty<T>("value", &T::value));
    return schema;
}

ProductSidebarTileDataLocalModel ProductSidebarTileDataLocalModel::fromEntity(const ProductSidebarTileDataEntity &e)
{
    ProductSidebarTileDataLocalModel node;
    // Copies the inherited part in one assignment, so a field added to ProductSidebarTileFields is
    // carried over without a change here.
    static_cast<ProductSidebarTileFields &>(node) = e;
    // An empty description is stored as none, so toEntity() later gives none for it and not an
    // empty text.
    node.description = e.desc && !e.desc->isEmpty() ? e.desc : std::nullopt;
    node.image = e.imageUrl;
    node.lastModified = e.lastModified;
    node.isSeriesPage = e.isSeriesPage;
    for (const auto &child : e.children)
        node.children.append(fromEntity(child));
    return node;
}

ProductSidebarTileDataEntity ProductSidebarTileDataLocalModel::toEntity() const
{
    ProductSidebarTileDataEntity e;
    static_cast<ProductSidebarTileFields &>(e) = *this;
    e.desc = description;
    e.imageUrl = image;
    // The stored time is handed out as local time; an unset one stays unset.
    e.lastModified = lastModified ? std::optional(lastModified->toLocalTime()) : std::nullopt;
    e.isSeriesPage = isSeriesPage;
    for (const auto &child : children)
        e.children.append(child.toEntity());
    return e;
}

ProductSidebarTileDataLocalModel ProductSidebarTileDataLocalModel::fromMap(const QJsonObject &map, int depth)
{
    ProductSidebarTileDataLocalModel node;
    node.title = map.value(QStringLiteral("title")).toString();
    node.description = RecordMap::text(map, QStringLiteral("description"));
    node.value = map.value(QStringLiteral("value")).toString();
    node.machineName = map.value(QStringLiteral("machineName")).toString();
    node.image = RecordMap::text(map, QStringLiteral("image"));
    // The format must match the one toMap() writes. Without a stamp the field stays unset.
    if (const auto stamp = RecordMap::text(map, QStringLiteral("lastModified")))
        node.lastModified = QDateTime::fromString(*stamp, Qt::ISODateWithMs);
    node.isSeriesPage = map.value(QStringLiteral("isSeriesPage")).toBool();
    node.priority = map.value(QStringLiteral("priority")).toString();
    node.keywords = RecordMap::texts(map, QStringLiteral("keywords")).value_or(QStringList());
    // The first node has depth 0, so nodes at depths 0 to 32 are read and the children of a node
    // at depth 32 are dropped. This bounds the recursion on deeply nested input.
    if (depth < maxDepth) {
        for (const QJsonValue &child : map.value(QStringLiteral("children")).toArray())
            node.children.append(fromMap(child.toObject(), depth + 1));
    }
    return node;
}

QJsonObject ProductSidebarTileDataLocalModel::toMap() const
{
    QJsonObject map{{QStringLiteral("title"), title},
                    {QStringLiteral("value"), value},
                    {QStringLiteral("machineName"), machineName},
                    {QStringLiteral("isSeriesPage"), isSeriesPage},
                    {QStringLiteral("priority"), priority},
                    {QStringLiteral("keywords"), QJsonArray::fromStringList(keywords)}};
    RecordMap::putText(map, QStringLiteral("description"), description);
    RecordMap::putText(map, QStringLiteral("image"), image);
    // An unset time writes no key at all, which fromMap() reads back as unset.
    if (lastModified)
        map.insert(QStringLiteral("lastModified"), lastModified->toString(Qt::ISODateWithMs));
    map.insert(QStringLiteral("children"), RecordMap::maps(children));
    return map;
}

const RecordSchema<ProductSidebarLocalModel> &ProductSidebarLocalModel::storeSchema()
{
    using T = ProductSidebarLocalModel;
    static const RecordSchema<T> schema(
        QStringLiteral("ProductSidebarLocalModel"), storeProperty("categoryFilters", &T::categoryFilters),
        storeProperty("children", &T::children), storeProperty("productTabs", &T::productTabs));
    return schema;
}

ProductSidebarLocalModel ProductSidebarLocalModel::fromEntity(const ProductSidebarEntity &entity)
{
    ProductSidebarLocalModel tree;
    for (const auto &node : entity.children)
        tree.children.append(ProductSidebarTileDataLocalModel::fromEntity(node));
    tree.productTabs = entity.productTabs;
    tree.categoryFilters = entity.categoryFilters;
    return tree;
}

ProductSidebarEntity ProductSidebarLocalModel::toEntity() const
{
    ProductSidebarEntity entity;
    for (const auto &node : children)
        entity.children.append(node.toEntity());
    entity.productTabs = productTabs;
    entity.categoryFilters = categoryFilters;
    return entity;
}

// Each top-level node starts its own depth count at 0. If "children" is missing or not an array,
// the tree has no nodes; an entry that is not an object is read as an empty object and still takes
// a place in the list.
ProductSidebarLocalModel ProductSidebarLocalModel::fromMap(const QJsonObject &map)
{
    ProductSidebarLocalModel tree;
    for (const QJsonValue &node : map.value(QStringLiteral("children")).toArray())
        tree.children.append(ProductSidebarTileDataLocalModel::fromMap(node.toObject()));
    // Missing lists become empty ones, so callers need not tell the two apart.
    tree.productTabs = RecordMap::texts(map, QStringLiteral("productTabs")).value_or(QStringList());
    tree.categoryFilters = RecordMap::texts(map, QStringLiteral("categoryFilters")).value_or(QStringList());
    return tree;
}

QJsonObject ProductSidebarLocalModel::toMap() const
{
    return {{QStringLiteral("children"), RecordMap::maps(children)},
            {QStringLiteral("productTabs"), QJsonArray::fromStringList(productTabs)},
            {QStringLiteral("categoryFilters"), QJsonArray::fromStringList(categoryFilters)}};
}
