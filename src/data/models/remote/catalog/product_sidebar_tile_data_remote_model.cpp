/*
 * Turns one node of the category menu reply, with the nodes below it, into a tree of values, and
 * writes such a tree out as a map or compact JSON text. Reading goes depth first: an object fills
 * its own node, then hands its children to the same function one level deeper. The written keys
 * differ from the reply's ("machineName" for "machine_name", "subMenus" for "children"), so
 * fromMap does not accept what toMap gives.
 */
#include "product_sidebar_tile_data_remote_model.h"

#include "data/models/general/record_map.h"

#include "catalog_wire_fields.h"

#include "data/models/remote/reply_reader.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace CatalogWireFields;

ProductSidebarTileDataRemoteModel ProductSidebarTileDataRemoteModel::fromMap(const QJsonObject &map, int depth)
{
    constexpr const char *record = "ProductSidebarTileDataRemoteModel";
    // The root has depth 0, so depths 0 to 32 are read and a node at depth 33 throws, which fails
    // the whole menu instead of cutting it short.
    if (depth > maxDepth)
        throw ReplyFormatError("ProductSidebarTileDataRemoteModel: the menu is nested too deeply");
    ProductSidebarTileDataRemoteModel node;
    node.title = requiredText(map, record, "title");
    node.desc = textOrNone(map, record, "desc");
    node.machineName = requiredText(map, record, "machine_name");
    node.appImg = textOrNone(map, record, "app_img");
    node.lastModified = dateOrNone(map, record, "last_modified");
    // Checked by hand because toBool() alone would turn a missing key, a null or the text "true"
    // into false without an error.
    const QJsonValue isProduct = map.value(QStringLiteral("is_product"));
    if (!isProduct.isBool())
        throw ReplyFormatError("ProductSidebarTileDataRemoteModel: \"is_product\" must be true or false");
    node.isProduct = isProduct.toBool();
    if (const auto children = objectArrayOrNone(map, record, "children")) {
        for (const QJsonValue &child : *children)
            node.children.append(fromMap(child.toObject(), depth + 1));
    }
    return node;
}

QJsonObject ProductSidebarTileDataRemoteModel::toMap() const
{
    // The image and the last-modified date are not written, so they are lost on this way out; an
    // absent description is written as null, which keeps the key present.
    return {{QStringLiteral("title"), title},
            {QStringLiteral("desc"), desc ? QJsonValue(*desc) : QJsonValue(QJsonValue::Null)},
            {QStringLiteral("machineName"), machineName},
            {QStringLiteral("isProduct"), isProduct},
            {QStringLiteral("subMenus"), RecordMap::maps(children)}};
}

QString ProductSidebarTileDataRemoteModel::toJson() const
{
    return QString::fromUtf8(QJsonDocument(toMap()).toJson(QJsonDocument::Compact));
}
