#include "subscription_ws_remote_model.h"

#include "catalog_wire_fields.h"

#include "data/models/remote/reply_reader.h"

using namespace CatalogWireFields;

namespace {

QDateTime requiredStamp(const QJsonObject &map, const char *record)
{
    const QDateTime stamp = parseDateTime(requiredText(map, record, "last_modified"));
    if (!stamp.isValid())
        throw ReplyFormatError(std::string(record) + ": \"last_modified\" is not a date-time");
    return stamp;
}

QList<SubscriptionWsGuidesRemoteModel> guides(const QJsonObject &map, const char *key)
{
    QList<SubscriptionWsGuidesRemoteModel> list;
    for (const QJsonValue &entry : objectArrayOrNone(map, "SubscriptionWsRemoteModel", key).value_or(QJsonArray()))
        list.append(SubscriptionWsGuidesRemoteModel::fromMap(entry.toObject()));
    return list;
}

} // namespace

SubscriptionWsProductsRemoteModel SubscriptionWsProductsRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "SubscriptionWsProductsRemoteModel";
    SubscriptionWsProductsRemoteModel product;
    product.modelId = requiredText(map, record, "model_id");
    product.lastModified = requiredStamp(map, record);
    return product;
}

SubscriptionWsGuidesRemoteModel SubscriptionWsGuidesRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "SubscriptionWsGuidesRemoteModel";
    SubscriptionWsGuidesRemoteModel guide;
    (void)requiredText(map, record, "guide_id");
    guide.modelIds = textArrayOrNone(map, record, "model_ids").value_or(QStringList());
    guide.lastModified = requiredStamp(map, record);
    return guide;
}

SubscriptionWsRemoteModel SubscriptionWsRemoteModel::fromMap(const QJsonObject &map)
{
    SubscriptionWsRemoteModel reply;
    for (const QJsonValue &entry :
         objectArrayOrNone(map, "SubscriptionWsRemoteModel", "products").value_or(QJsonArray()))
        reply.products.append(SubscriptionWsProductsRemoteModel::fromMap(entry.toObject()));
    reply.cliGuides = guides(map, "cli_guides");
    reply.guiGuides = guides(map, "gui_guides");
    reply.datasheetGuides = guides(map, "datasheet_guides");
    return reply;
}
