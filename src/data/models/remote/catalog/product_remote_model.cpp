/*
 * Builds a product record from its JSON object, along with the filter, software specification and
 * stock colour records nested in it. Plain texts are read through constant tables pairing a reply
 * key with a member, while fields with rules of their own are read one by one in
 * ProductRemoteModel::fromMap. The tables are also exposed as spans, so other code can walk the
 * same keys. How strict a field is depends on the helper it is read with, so moving a key between
 * tables changes what happens when its value is missing.
 */
#include "product_remote_model.h"

#include "catalog_wire_fields.h"

#include "data/models/general/record_map.h"
#include "data/models/remote/reply_reader.h"

using namespace CatalogWireFields;

namespace {

using StockColorText = RecordMap::Field<StockColorRemoteModel, std::optional<QString>>;
// The reply mixes two spellings in this record, such as "partCode" beside "model_id", and the keys
// have to be kept exactly as they are. The members are optional, so an absent text stays distinct
// from an empty one.
constexpr auto kStockColorTexts = std::to_array<StockColorText>({{"stockColorId", &StockColorRemoteModel::stockColorId},
                                                                 {"model_id", &StockColorRemoteModel::modelId},
                                                                 {"partCode", &StockColorRemoteModel::partCode},
                                                                 {"blue", &StockColorRemoteModel::blue},
                                                                 {"yellow", &StockColorRemoteModel::yellow},
                                                                 {"green", &StockColorRemoteModel::green},
                                                                 {"orange", &StockColorRemoteModel::orange},
                                                                 {"red", &StockColorRemoteModel::red},
                                                                 {"gray", &StockColorRemoteModel::gray},
                                                                 {"updatedAt", &StockColorRemoteModel::updatedAt},
                                                                 {"updatedBy", &StockColorRemoteModel::updatedBy}});

using SoftwareText = RecordMap::Field<SoftwareSpecificationRemoteModel, QString>;
// These members are plain strings with no absent state, which is why fromMap reads them with
// requiredText and not with textOrNone.
constexpr auto kSoftwareTexts =
    std::to_array<SoftwareText>({{"id", &SoftwareSpecificationRemoteModel::id},
                                 {"main_category", &SoftwareSpecificationRemoteModel::mainCategory},
                                 {"series", &SoftwareSpecificationRemoteModel::series},
                                 {"type", &SoftwareSpecificationRemoteModel::type},
                                 {"data", &SoftwareSpecificationRemoteModel::data},
                                 {"sequence", &SoftwareSpecificationRemoteModel::sequence}});

// The product's text forms: a missing or null one reads as "null", none fails.
using ProductText = RecordMap::Field<ProductRemoteModel, QString>;
// "model_id" is left out on purpose of this lenient table: fromMap reads it with requiredText, so
// that a product without one is not given the text "null" as its model.
constexpr auto kProductTexts = std::to_array<ProductText>({
    {"oneline_description", &ProductRemoteModel::onelineDescription},
    {"product_id", &ProductRemoteModel::productId},
    {"partcode", &ProductRemoteModel::partcode},
    {"category", &ProductRemoteModel::category},
    {"sub_category", &ProductRemoteModel::subCategory},
    {"sub_sub_category", &ProductRemoteModel::subSubCategory},
    {"china_stock", &ProductRemoteModel::chinaStock},
    {"uae_stock", &ProductRemoteModel::uaeStock},
    {"usa_stock", &ProductRemoteModel::usaStock},
    {"min_stock", &ProductRemoteModel::minStock},
    {"image", &ProductRemoteModel::image},
    {"hardware_specification", &ProductRemoteModel::hardwareSpecification},
    {"status", &ProductRemoteModel::status},
    {"china_stock_updated_by", &ProductRemoteModel::chinaStockUpdatedBy},
    {"uae_stock_updated_by", &ProductRemoteModel::uaeStockUpdatedBy},
    {"china_stock_updated_on", &ProductRemoteModel::chinaStockUpdatedOn},
    {"uae_stock_updated_on", &ProductRemoteModel::uaeStockUpdatedOn},
    {"main_category_priority", &ProductRemoteModel::mainCategoryPriority},
    {"new_category_priority", &ProductRemoteModel::newCategoryPriority},
    {"transit_to_uae", &ProductRemoteModel::transitToUae},
    {"transit_to_cn", &ProductRemoteModel::transitToCn},
    {"transit_to_usa", &ProductRemoteModel::transitToUsa},
    {"favourite", &ProductRemoteModel::favourite},
    {"rating", &ProductRemoteModel::rating},
    {"uae_stock_color", &ProductRemoteModel::uaeStockColor},
    {"china_stock_color", &ProductRemoteModel::chinaStockColor},
    {"transit_to_uae_color", &ProductRemoteModel::transitToUaeColor},
    {"transit_to_cn_color", &ProductRemoteModel::transitToCnColor},
    {"total_uae_stock_color", &ProductRemoteModel::totalUaeStockColor},
    {"total_china_stock_color", &ProductRemoteModel::totalChinaStockColor},
    {"india_stock_color", &ProductRemoteModel::indiaStockColor},
    {"transit_to_in", &ProductRemoteModel::transitToIn},
    {"transit_to_in_color", &ProductRemoteModel::transitToInColor},
});

// The product's texts that may be absent, read one after the other.
using ProductOptionalText = RecordMap::Field<ProductRemoteModel, std::optional<QString>>;
// "transit_to_in_eta" follows the same rule but is not a row here; fromMap reads it separately, so
// code that walks this table through replyOptionalTexts() has to handle that key itself.
constexpr auto kProductOptionalTexts = std::to_array<ProductOptionalText>({
    {"carton_qty", &ProductRemoteModel::cartonQty},
    {"carton_weight", &ProductRemoteModel::cartonWeight},
    {"hotsell", &ProductRemoteModel::hotsell},
    {"uae_office", &ProductRemoteModel::uaeOffice},
    {"uae_wh", &ProductRemoteModel::uaeWh},
    {"transit_to_uae_eta", &ProductRemoteModel::transitToUaeETA},
    {"transit_to_cn_eta", &ProductRemoteModel::transitToCnETA},
    {"india_qty", &ProductRemoteModel::indiaQty},
    {"product_weight", &ProductRemoteModel::productWeight},
});

} // namespace

// Reads the filter with "model_id" as its one required text at the top level; the others may be
// absent. Nothing here catches a failure, so a filter that breaks a rule fails the product that
// holds it.
ProductFilterRemoteModel ProductFilterRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "ProductFilterRemoteModel";
    ProductFilterRemoteModel filter;
    filter.id = textOrNone(map, record, "id");
    filter.partCode = textOrNone(map, record, "part_code");
    filter.category = textOrNone(map, record, "category");
    filter.displayCategory = textOrNone(map, record, "display_category");
    filter.modelId = requiredText(map, record, "model_id");
    filter.type = textOrNone(map, record, "type");
    filter.poe = textOrNone(map, record, "poe");
    filter.series = textOrNone(map, record, "series");
    if (const auto speeds = objectArrayOrNone(map, record, "speed")) {
        QStringList speed;
        // Each entry is itself an object with its own "speed" key, so the same key is read at two
        // levels. Empty values are dropped, while order and duplicates are kept:
        // [{"speed":"1G"},{"speed":""},{"speed":"10G"}] gives "1G", "10G".
        for (const QJsonValue &entry : *speeds) {
            const QString value = requiredText(entry.toObject(), record, "speed");
            if (!value.isEmpty())
                speed.append(value);
        }
        // Assigned whenever the array was there, even if every entry was dropped; without an array
        // the member keeps its default.
        filter.speed = speed;
    }
    filter.distance = textOrNone(map, record, "distance");
    filter.port = textOrNone(map, record, "port");
    filter.powerBudget = textOrNone(map, record, "power_budget");
    filter.downlink = textOrNone(map, record, "downlink");
    filter.uplink = textOrNone(map, record, "uplink");
    filter.priority = textOrNone(map, record, "priority");
    filter.status = textOrNone(map, record, "status");
    return filter;
}

// This span and the ones below view namespace-level constant arrays, so they remain valid for the
// whole run and can be kept without copying.
std::span<const RecordMap::Field<StockColorRemoteModel, std::optional<QString>>> StockColorRemoteModel::replyTexts()
{
    return kStockColorTexts;
}

std::span<const RecordMap::Field<SoftwareSpecificationRemoteModel, QString>>
SoftwareSpecificationRemoteModel::replyTexts()
{
    return kSoftwareTexts;
}

std::span<const RecordMap::Field<ProductRemoteModel, QString>> ProductRemoteModel::replyTexts()
{
    return kProductTexts;
}

std::span<const RecordMap::Field<ProductRemoteModel, std::optional<QString>>> ProductRemoteModel::replyOptionalTexts()
{
    return kProductOptionalTexts;
}

StockColorRemoteModel StockColorRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "StockColorRemoteModel";
    StockColorRemoteModel colour;
    RecordMap::readFields(colour, kStockColorTexts, [&](const char *key) { return textOrNone(map, record, key); });
    return colour;
}

SoftwareSpecificationRemoteModel SoftwareSpecificationRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "SoftwareSpecificationRemoteModel";
    SoftwareSpecificationRemoteModel entry;
    RecordMap::readFields(entry, kSoftwareTexts, [&](const char *key) { return requiredText(map, record, key); });
    return entry;
}

ProductRemoteModel ProductRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "ProductRemoteModel";
    ProductRemoteModel p;
    // A missing value arrives as the four-letter text "null", so an isEmpty() test on these
    // members does not detect it.
    RecordMap::readFields(p, kProductTexts, [&](const char *key) { return text(map, key); });
    p.modelId = requiredText(map, record, "model_id");
    const QJsonValue filter = map.value(QStringLiteral("filter"));
    // A filter that is missing, null or of another type is passed over without failing and the
    // member keeps its default; only an object is held to the filter's own rules.
    if (filter.isObject())
        p.filter = ProductFilterRemoteModel::fromMap(filter.toObject());
    // Kept as the raw JSON value with no check of its shape, so whoever uses it must be ready for
    // any type, including undefined when the key is missing.
    p.documentDetails = map.value(QStringLiteral("document_details"));
    p.softwareSpecification = recordsOrNone<SoftwareSpecificationRemoteModel>(map, record, "software_specification");
    const QJsonValue colour = map.value(QStringLiteral("stock_color"));
    // As lenient as the filter: anything but an object leaves the stock colour at its default.
    if (colour.isObject())
        p.stockColor = StockColorRemoteModel::fromMap(colour.toObject());
    RecordMap::readFields(p, kProductOptionalTexts, [&](const char *key) { return textOrNone(map, record, key); });
    const QJsonValue price = map.value(QStringLiteral("price_v2"));
    // Stricter than the filter and the stock colour: only a missing or null price may be skipped.
    // A price of another type, say a text or an array, fails the product instead of passing as one
    // without a price.
    if (!price.isUndefined() && !price.isNull()) {
        if (!price.isObject())
            throw ReplyFormatError("ProductRemoteModel: \"price_v2\" must be an object or null");
        p.priceV2 = ProductPriceV2RemoteModel::fromMap(price.toObject());
    }
    p.transitToInETA = textOrNone(map, record, "transit_to_in_eta");
    // Builds the list of names from the history entries, in reply order and with duplicates kept.
    if (const auto history = objectArrayOrNone(map, record, "product_history")) {
        QStringList names;
        for (const QJsonValue &entry : *history) {
            // An absent name becomes an empty string, so it is dropped by the same test as a blank
            // one. Trimming comes before that test, so a name of spaces alone is dropped too: "
            // ab-1 ", "  " and an absent name together give just "AB-1". Code that looks a name up
            // in this list must compare in upper case.
            const QString name =
                textOrNone(entry.toObject(), record, "product_name").value_or(QString()).trimmed().toUpper();
            if (!name.isEmpty())
                names.append(name);
        }
        // Set even when no name survived, so a history with only blank names gives an empty list,
        // whereas without an array this member is not touched.
        p.productHistory = names;
    }
    return p;
}
