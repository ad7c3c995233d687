/*
 * Reads the answers to four kinds of bulk update: stock, price, carton and stock colour. Each
 * fromMap demands "model_id" first, then takes its optional values, from a key table where there
 * are many and by hand where there are few. An exception on the way leaves fromMap, so the caller
 * gets either a full record or none.
 */
#include "price_list_updated_response_remote_models.h"

#include "data/models/remote/reply_text_record.h"

namespace {
// These names are handed to the readers with each key, so that a failure can be told apart by the
// answer it came from.
constexpr const char *kStockRecord = "The stock update's answer";
constexpr const char *kPriceRecord = "The price update's answer";
constexpr const char *kCartonRecord = "The carton update's answer";
constexpr const char *kStockColorRecord = "The stock colour update's answer";
// The texts of an answer, in the order they are read: the first that is no text fails it.
constexpr auto kStockTexts =
    std::to_array<RecordMap::Field<PriceListUpdatedStockResponseRemoteModel, std::optional<QString>>>({
        {"china_stock", &PriceListUpdatedStockResponseRemoteModel::chinaStock},
        {"uae_stock", &PriceListUpdatedStockResponseRemoteModel::uaeStock},
        {"uae_office", &PriceListUpdatedStockResponseRemoteModel::uaeOffice},
        {"uae_wh", &PriceListUpdatedStockResponseRemoteModel::uaeWh},
        {"usa_stock", &PriceListUpdatedStockResponseRemoteModel::usaStock},
        {"min_stock", &PriceListUpdatedStockResponseRemoteModel::minStock},
        {"transit_to_uae", &PriceListUpdatedStockResponseRemoteModel::transitToUae},
        {"transit_to_cn", &PriceListUpdatedStockResponseRemoteModel::transitToCn},
        {"transit_to_usa", &PriceListUpdatedStockResponseRemoteModel::transitToUsa},
        {"transit_to_in", &PriceListUpdatedStockResponseRemoteModel::transitToIn},
        {"india_qty", &PriceListUpdatedStockResponseRemoteModel::indiaQty},
        {"transit_to_uae_eta", &PriceListUpdatedStockResponseRemoteModel::transitToUaeEta},
        {"transit_to_cn_eta", &PriceListUpdatedStockResponseRemoteModel::transitToCnEta},
        {"transit_to_in_eta", &PriceListUpdatedStockResponseRemoteModel::transitToInEta},
    });
// Each entry pairs a key of the answer with the member it fills, so a new colour needs a member
// and an entry here, and fromMap stays as it is.
constexpr auto kUpdatedStockColorTexts =
    std::to_array<RecordMap::Field<PriceListUpdatedStockColorResponseRemoteModel, std::optional<QString>>>({
        {"stock_color_id", &PriceListUpdatedStockColorResponseRemoteModel::stockColorId},
        {"blue", &PriceListUpdatedStockColorResponseRemoteModel::blue},
        {"green", &PriceListUpdatedStockColorResponseRemoteModel::green},
        {"yellow", &PriceListUpdatedStockColorResponseRemoteModel::yellow},
        {"orange", &PriceListUpdatedStockColorResponseRemoteModel::orange},
        {"red", &PriceListUpdatedStockColorResponseRemoteModel::red},
        {"gray", &PriceListUpdatedStockColorResponseRemoteModel::gray},
        {"updated_at", &PriceListUpdatedStockColorResponseRemoteModel::updatedAt},
        {"updated_by", &PriceListUpdatedStockColorResponseRemoteModel::updatedBy},
    });
} // namespace

PriceListUpdatedStockResponseRemoteModel PriceListUpdatedStockResponseRemoteModel::fromMap(const QJsonObject &map)
{
    // Binds the map and the record name, so that the table reader and the single read of
    // "total_stock" apply the same rule: absent or null gives no value, and another kind, such as
    // the number 12 in place of "12", throws.
    const auto text = [&](const char *key) { return ReplyReader::text(map, QString::fromLatin1(key), kStockRecord); };
    PriceListUpdatedStockResponseRemoteModel r;
    // Read before the table, so an answer without a usable model id fails on that, whatever else
    // is wrong with it.
    r.modelId = ReplyReader::requiredText(map, QStringLiteral("model_id"), kStockRecord);
    RecordMap::readFields(r, kStockTexts, text);
    (void)text("total_stock"); // must be a text when present; not kept
    return r;
}

// Unlike the other three answers, this one holds a nested object, so its kind is checked here and
// its content is left to ProductPriceV2RemoteModel.
PriceListUpdatedPriceResponseRemoteModel PriceListUpdatedPriceResponseRemoteModel::fromMap(const QJsonObject &map)
{
    PriceListUpdatedPriceResponseRemoteModel r;
    r.modelId = ReplyReader::requiredText(map, QStringLiteral("model_id"), kPriceRecord);
    const QJsonValue price = map.value(QLatin1String("price_v2"));
    // There are three outcomes: an object is parsed, an absent or null value leaves priceV2
    // without a value, and anything else, such as a list or a text, throws. An empty object counts
    // as an object and is parsed too.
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
    // A value left out of the answer stays without a value, which differs from an empty text that
    // was sent.
    r.cartonQty = text("carton_qty");
    r.cartonWeight = text("carton_weight");
    r.productWeight = text("product_weight");
    return r;
}

PriceListUpdatedStockColorResponseRemoteModel
PriceListUpdatedStockColorResponseRemoteModel::fromMap(const QJsonObject &map)
{
    PriceListUpdatedStockColorResponseRemoteModel r;
    r.modelId = ReplyReader::requiredText(map, QStringLiteral("model_id"), kStockColorRecord);
    // Does in one call what the stock answer does with a lambda and readFields: the table's keys
    // are read as optional texts under the given record name.
    readReplyTexts(map, r, kUpdatedStockColorTexts, kStockColorRecord);
    return r;
}
