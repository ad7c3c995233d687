#include "product_remote_model.h"

#include "catalog_wire_fields.h"

#include "data/models/remote/reply_reader.h"

using namespace CatalogWireFields;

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
        for (const QJsonValue &entry : *speeds) {
            const QString value = requiredText(entry.toObject(), record, "speed");
            if (!value.isEmpty())
                speed.append(value);
        }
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

StockColorRemoteModel StockColorRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "StockColorRemoteModel";
    StockColorRemoteModel colour;
    colour.stockColorId = textOrNone(map, record, "stockColorId");
    colour.modelId = textOrNone(map, record, "model_id");
    colour.partCode = textOrNone(map, record, "partCode");
    colour.blue = textOrNone(map, record, "blue");
    colour.yellow = textOrNone(map, record, "yellow");
    colour.green = textOrNone(map, record, "green");
    colour.orange = textOrNone(map, record, "orange");
    colour.red = textOrNone(map, record, "red");
    colour.gray = textOrNone(map, record, "gray");
    colour.updatedAt = textOrNone(map, record, "updatedAt");
    colour.updatedBy = textOrNone(map, record, "updatedBy");
    return colour;
}

SoftwareSpecificationRemoteModel SoftwareSpecificationRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "SoftwareSpecificationRemoteModel";
    SoftwareSpecificationRemoteModel entry;
    entry.id = requiredText(map, record, "id");
    entry.mainCategory = requiredText(map, record, "main_category");
    entry.series = requiredText(map, record, "series");
    entry.type = requiredText(map, record, "type");
    entry.data = requiredText(map, record, "data");
    entry.sequence = requiredText(map, record, "sequence");
    return entry;
}

ProductRemoteModel ProductRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "ProductRemoteModel";
    ProductRemoteModel p;
    p.onelineDescription = text(map, "oneline_description");
    p.modelId = requiredText(map, record, "model_id");
    p.productId = text(map, "product_id");
    p.partcode = text(map, "partcode");
    p.category = text(map, "category");
    p.subCategory = text(map, "sub_category");
    p.subSubCategory = text(map, "sub_sub_category");
    p.chinaStock = text(map, "china_stock");
    p.uaeStock = text(map, "uae_stock");
    p.usaStock = text(map, "usa_stock");
    p.minStock = text(map, "min_stock");
    p.image = text(map, "image");
    p.hardwareSpecification = text(map, "hardware_specification");
    const QJsonValue filter = map.value(QStringLiteral("filter"));
    if (filter.isObject())
        p.filter = ProductFilterRemoteModel::fromMap(filter.toObject());
    p.documentDetails = map.value(QStringLiteral("document_details"));
    p.status = text(map, "status");
    p.chinaStockUpdatedBy = text(map, "china_stock_updated_by");
    p.uaeStockUpdatedBy = text(map, "uae_stock_updated_by");
    p.chinaStockUpdatedOn = text(map, "china_stock_updated_on");
    p.uaeStockUpdatedOn = text(map, "uae_stock_updated_on");
    p.mainCategoryPriority = text(map, "main_category_priority");
    p.newCategoryPriority = text(map, "new_category_priority");
    p.transitToUae = text(map, "transit_to_uae");
    p.transitToCn = text(map, "transit_to_cn");
    p.transitToUsa = text(map, "transit_to_usa");
    if (const auto specs = objectArrayOrNone(map, record, "software_specification")) {
        QList<SoftwareSpecificationRemoteModel> list;
        for (const QJsonValue &entry : *specs)
            list.append(SoftwareSpecificationRemoteModel::fromMap(entry.toObject()));
        p.softwareSpecification = list;
    }
    p.favourite = text(map, "favourite");
    p.rating = text(map, "rating");
    p.uaeStockColor = text(map, "uae_stock_color");
    p.chinaStockColor = text(map, "china_stock_color");
    p.transitToUaeColor = text(map, "transit_to_uae_color");
    p.transitToCnColor = text(map, "transit_to_cn_color");
    p.totalUaeStockColor = text(map, "total_uae_stock_color");
    p.totalChinaStockColor = text(map, "total_china_stock_color");
    const QJsonValue colour = map.value(QStringLiteral("stock_color"));
    if (colour.isObject())
        p.stockColor = StockColorRemoteModel::fromMap(colour.toObject());
    p.cartonQty = textOrNone(map, record, "carton_qty");
    p.cartonWeight = textOrNone(map, record, "carton_weight");
    p.hotsell = textOrNone(map, record, "hotsell");
    p.uaeOffice = textOrNone(map, record, "uae_office");
    p.uaeWh = textOrNone(map, record, "uae_wh");
    p.transitToUaeETA = textOrNone(map, record, "transit_to_uae_eta");
    p.transitToCnETA = textOrNone(map, record, "transit_to_cn_eta");
    p.indiaQty = textOrNone(map, record, "india_qty");
    p.productWeight = textOrNone(map, record, "product_weight");
    const QJsonValue price = map.value(QStringLiteral("price_v2"));
    if (!price.isUndefined() && !price.isNull()) {
        if (!price.isObject())
            throw ReplyFormatError("ProductRemoteModel: \"price_v2\" must be an object or null");
        p.priceV2 = ProductPriceV2RemoteModel::fromMap(price.toObject());
    }
    p.indiaStockColor = text(map, "india_stock_color");
    p.transitToIn = text(map, "transit_to_in");
    p.transitToInETA = textOrNone(map, record, "transit_to_in_eta");
    p.transitToInColor = text(map, "transit_to_in_color");
    if (const auto history = objectArrayOrNone(map, record, "product_history")) {
        QStringList names;
        for (const QJsonValue &entry : *history) {
            const QString name =
                textOrNone(entry.toObject(), record, "product_name").value_or(QString()).trimmed().toUpper();
            if (!name.isEmpty())
                names.append(name);
        }
        p.productHistory = names;
    }
    return p;
}
