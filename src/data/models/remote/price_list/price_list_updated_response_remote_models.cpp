#include "price_list_updated_response_remote_models.h"

#include "data/models/remote/reply_reader.h"

namespace {
constexpr const char *kStockRecord = "The stock update's answer";
constexpr const char *kPriceRecord = "The price update's answer";
constexpr const char *kCartonRecord = "The carton update's answer";
constexpr const char *kStockColorRecord = "The stock colour update's answer";
} // namespace

PriceListUpdatedStockResponseRemoteModel PriceListUpdatedStockResponseRemoteModel::fromMap(const QJsonObject &map)
{
    const auto text = [&](const char *key) { return ReplyReader::text(map, QString::fromLatin1(key), kStockRecord); };
    PriceListUpdatedStockResponseRemoteModel r;
    r.modelId = ReplyReader::requiredText(map, QStringLiteral("model_id"), kStockRecord);
    r.chinaStock = text("china_stock");
    r.uaeStock = text("uae_stock");
    r.uaeOffice = text("uae_office");
    r.uaeWh = text("uae_wh");
    r.usaStock = text("usa_stock");
    r.minStock = text("min_stock");
    r.transitToUae = text("transit_to_uae");
    r.transitToCn = text("transit_to_cn");
    r.transitToUsa = text("transit_to_usa");
    r.transitToIn = text("transit_to_in");
    r.indiaQty = text("india_qty");
    r.transitToUaeEta = text("transit_to_uae_eta");
    r.transitToCnEta = text("transit_to_cn_eta");
    r.transitToInEta = text("transit_to_in_eta");
    (void)text("total_stock"); // must be a text when present; not kept
    return r;
}

PriceListUpdatedPriceResponseRemoteModel PriceListUpdatedPriceResponseRemoteModel::fromMap(const QJsonObject &map)
{
    PriceListUpdatedPriceResponseRemoteModel r;
    r.modelId = ReplyReader::requiredText(map, QStringLiteral("model_id"), kPriceRecord);
    const QJsonValue price = map.value(QLatin1String("price_v2"));
    if (price.isObject())
        r.priceV2 = ProductPriceV2RemoteModel::fromMap(price.toObject());
    else if (!price.isUndefined() && !price.isNull())
        throw ReplyFormatError("The price update's answer holds a price_v2 that is no object");
    return r;
}

PriceListUpdatedCartonResponseRemoteModel PriceListUpdatedCartonResponseRemoteModel::fromMap(const QJsonObject &map)
{
    const auto text = [&](const char *key) { return ReplyReader::text(map, QString::fromLatin1(key), kCartonRecord); };
    PriceListUpdatedCartonResponseRemoteModel r;
    r.modelId = ReplyReader::requiredText(map, QStringLiteral("model_id"), kCartonRecord);
    r.cartonQty = text("carton_qty");
    r.cartonWeight = text("carton_weight");
    r.productWeight = text("product_weight");
    return r;
}

PriceListUpdatedStockColorResponseRemoteModel
PriceListUpdatedStockColorResponseRemoteModel::fromMap(const QJsonObject &map)
{
    const auto text = [&](const char *key) {
        return ReplyReader::text(map, QString::fromLatin1(key), kStockColorRecord);
    };
    PriceListUpdatedStockColorResponseRemoteModel r;
    r.modelId = ReplyReader::requiredText(map, QStringLiteral("model_id"), kStockColorRecord);
    r.stockColorId = text("stock_color_id");
    r.blue = text("blue");
    r.green = text("green");
    r.yellow = text("yellow");
    r.orange = text("orange");
    r.red = text("red");
    r.gray = text("gray");
    r.updatedAt = text("updated_at");
    r.updatedBy = text("updated_by");
    return r;
}
