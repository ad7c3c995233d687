/*
 * Turns the price part of a product reply into wire records, and those records into the stored
 * form. ProductPriceV2RemoteModel::fromMap drives the reading: it descends through the regions of
 * "level_price" to their single prices, then reads the one "volume_price" object. The number keys
 * sit in constant tables that pair each key with a member, and the same tables are handed out
 * through replyNumbers(), so a key changed in a table changes for fromMap and for users of the
 * span alike.
 */
#include "product_price_v2_remote_model.h"

#include "catalog_wire_fields.h"

#include "data/models/remote/reply_reader.h"

#include "data/models/local/catalog/product_price_v2_local_model.h"

using namespace CatalogWireFields;

namespace {

using PriceNumber = RecordMap::Field<ProductLevelPriceSinglePriceRemoteModel, std::optional<QString>>;
// Keys must match the reply letter for letter, capitals included, since JSON object lookup is
// case-sensitive. The currency and symbol are not rows here because they are required texts, not
// optional numbers.
constexpr auto kPriceNumbers =
    std::to_array<PriceNumber>({{"L1", &ProductLevelPriceSinglePriceRemoteModel::l1},
                                {"L2", &ProductLevelPriceSinglePriceRemoteModel::l2},
                                {"L3", &ProductLevelPriceSinglePriceRemoteModel::l3},
                                {"gpl", &ProductLevelPriceSinglePriceRemoteModel::gpl},
                                {"discount", &ProductLevelPriceSinglePriceRemoteModel::discount}});

using VolumeNumber = RecordMap::Field<ProductVolumePriceRemoteModel, std::optional<QString>>;
constexpr auto kVolumeNumbers = std::to_array<VolumeNumber>({{"v1", &ProductVolumePriceRemoteModel::v1},
                                                             {"v2", &ProductVolumePriceRemoteModel::v2},
                                                             {"v3", &ProductVolumePriceRemoteModel::v3}});

} // namespace

// The span points at a namespace-level constant array, so it stays valid for the whole run and
// callers need not copy it.
std::span<const PriceNumber> ProductLevelPriceSinglePriceRemoteModel::replyNumbers()
{
    return kPriceNumbers;
}

std::span<const VolumeNumber> ProductVolumePriceRemoteModel::replyNumbers()
{
    return kVolumeNumbers;
}

ProductLevelPriceSinglePriceRemoteModel ProductLevelPriceSinglePriceRemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "ProductLevelPriceSinglePriceRemoteModel";
    ProductLevelPriceSinglePriceRemoteModel price;
    price.currency = requiredText(map, record, "currency");
    price.symbol = requiredText(map, record, "symbol");
    RecordMap::readFields(price, kPriceNumbers, [&](const char *key) { return numberText(map, key); });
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
    RecordMap::readFields(volume, kVolumeNumbers, [&](const char *key) { return numberText(map, key); });
    return volume;
}

ProductPriceV2RemoteModel ProductPriceV2RemoteModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "ProductPriceV2RemoteModel";
    ProductPriceV2RemoteModel price;
    price.levelPrice = requiredRecords<ProductLevelPriceRemoteModel>(map, record, "level_price");
    const QJsonValue volume = map.value(QStringLiteral("volume_price"));
    // Looking up a missing key gives an undefined value, which is not an object either, so absent,
    // null, array and text all end in this one failure.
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
        // Each wire price is carried over whole, with the part before it left value-initialised,
        // so a number added to the wire price needs no change here.
        for (const auto &price : level.prices)
            region.prices.append(ProductLevelPriceSinglePriceLocalModel{{}, price});
        local.levelPrice.append(std::move(region));
    }
    // Unlike the level prices, these are copied one by one and not through kVolumeNumbers; a
    // number added to that table is lost from the stored form unless it gets a line here too.
    local.volumePrice.v1 = volumePrice.v1;
    local.volumePrice.v2 = volumePrice.v2;
    local.volumePrice.v3 = volumePrice.v3;
    return local;
}
