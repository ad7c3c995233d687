#include "product_price_v2_remote_model.h"

#include "catalog_wire_fields.h"

#include "data/models/remote/reply_reader.h"

#include "data/models/local/catalog/product_price_v2_local_model.h"

using namespace CatalogWireFields;

ProductLevelPriceSinglePriceRemoteModel ProductLevelPriceSinglePriceRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "ProductLevelPriceSinglePriceRemoteModel";
    ProductLevelPriceSinglePriceRemoteModel price;
    price.currency = requiredText(map, record, "currency");
    price.symbol = requiredText(map, record, "symbol");
    price.l1 = numberText(map, "L1");
    price.l2 = numberText(map, "L2");
    price.l3 = numberText(map, "L3");
    price.gpl = numberText(map, "gpl");
    price.discount = numberText(map, "discount");
    return price;
}

ProductLevelPriceRemoteModel ProductLevelPriceRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "ProductLevelPriceRemoteModel";
    ProductLevelPriceRemoteModel level;
    level.country = requiredText(map, record, "country");
    level.iso2 = requiredText(map, record, "iso2");
    level.prices = requiredRecords<ProductLevelPriceSinglePriceRemoteModel>(map, record, "prices");
    return level;
}

ProductVolumePriceRemoteModel ProductVolumePriceRemoteModel::fromMap(const QJsonObject &map)
{
    ProductVolumePriceRemoteModel volume;
    volume.v1 = numberText(map, "v1");
    volume.v2 = numberText(map, "v2");
    volume.v3 = numberText(map, "v3");
    return volume;
}

ProductPriceV2RemoteModel ProductPriceV2RemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "ProductPriceV2RemoteModel";
    ProductPriceV2RemoteModel price;
    price.levelPrice = requiredRecords<ProductLevelPriceRemoteModel>(map, record, "level_price");
    const QJsonValue volume = map.value(QStringLiteral("volume_price"));
    if (!volume.isObject())
        throw ReplyFormatError("ProductPriceV2RemoteModel: \"volume_price\" must be an object");
    price.volumePrice = ProductVolumePriceRemoteModel::fromMap(volume.toObject());
    return price;
}

ProductPriceV2LocalModel ProductPriceV2RemoteModel::toLocalModel() const
{
    ProductPriceV2LocalModel local;
    local.levelPrice.reserve(levelPrice.size());
    for (const auto &level : levelPrice) {
        ProductLevelPriceLocalModel region;
        region.country = level.country;
        region.iso2 = level.iso2;
        region.prices.reserve(level.prices.size());
        for (const auto &price : level.prices)
            region.prices.append(ProductLevelPriceSinglePriceLocalModel{{}, price});
        local.levelPrice.append(std::move(region));
    }
    local.volumePrice.v1 = volumePrice.v1;
    local.volumePrice.v2 = volumePrice.v2;
    local.volumePrice.v3 = volumePrice.v3;
    return local;
}
