/*
 * Reads one product of an upload's reply. The model id is required and read first, the stock,
 * carton and threshold values are optional texts, and the prices are a nested object with a reader
 * of their own. A failure leaves by exception, so no half-filled product is returned.
 */
#include "download_price_upload_product_remote_model.h"

#include "data/models/remote/reply_reader.h"

namespace {

// Takes a plain literal key so that the list of fields below stays short.
std::optional<QString> uploadReplyValue(const QJsonObject &map, const char *key)
{
    return ReplyReader::valueText(map, QString::fromLatin1(key));
}

} // namespace

DownloadPriceUploadProductRemoteModel DownloadPriceUploadProductRemoteModel::fromMap(const QJsonObject &map)
{
    DownloadPriceUploadProductRemoteModel r;
    r.modelId = ReplyReader::requiredText(map, QStringLiteral("model_id"), "An uploaded product");
    r.partCode = uploadReplyValue(map, "part_code");
    r.indiaQty = uploadReplyValue(map, "india_qty");
    r.chinaStock = uploadReplyValue(map, "china_stock");
    r.uaeStock = uploadReplyValue(map, "uae_stock");
    r.uaeOffice = uploadReplyValue(map, "uae_office");
    r.uaeWh = uploadReplyValue(map, "uae_wh");
    r.usaStock = uploadReplyValue(map, "usa_stock");
    r.minStock = uploadReplyValue(map, "min_stock");
    r.transitToCn = uploadReplyValue(map, "transit_to_cn");
    r.transitToUae = uploadReplyValue(map, "transit_to_uae");
    r.transitToUsa = uploadReplyValue(map, "transit_to_usa");
    r.transitToIn = uploadReplyValue(map, "transit_to_in");
    r.cartonQty = uploadReplyValue(map, "carton_qty");
    r.cartonWeight = uploadReplyValue(map, "carton_weight");
    r.productWeight = uploadReplyValue(map, "product_weight");
    r.green = uploadReplyValue(map, "green");
    r.red = uploadReplyValue(map, "red");
    const QJsonValue price = map.value(QLatin1String("price_v2"));
    // Missing and null both mean no new prices and leave priceV2 none. Any other value that is no
    // object, even "" or an empty list, fails the product.
    if (!price.isUndefined() && !price.isNull()) {
        if (!price.isObject())
            throw ReplyFormatError("An uploaded product's price_v2 is no object");
        r.priceV2 = ProductPriceV2RemoteModel::fromMap(price.toObject());
    }
    return r;
}
