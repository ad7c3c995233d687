#pragma once

#include <QList>
#include <QString>

#include <optional>
#include <utility>

struct ProductLevelPriceSinglePriceLocalModel;
struct ProductPriceV2ColumnFilterDataEntity;
struct ProductPriceV2LocalModel;
struct ProductPriceV2RemoteModel;

// Price conversions and the price fields a product contributes to a workbook request.
class ProductPriceParams final {
public:
    // Ordered (key, value) pairs; a value may be absent.
    using ParamsList = QList<std::pair<QString, std::optional<QString>>>;

    // The stored form of a product's server prices, field by field; absent stays absent.
    [[nodiscard]] static std::optional<ProductPriceV2LocalModel>
    convertRemotePPriceV2ToLocalModel(const std::optional<ProductPriceV2RemoteModel> &remote);

    // For each allowed region and currency "<region>_<currency>_l1".."_l3", then "v1".."v3" (an
    // unusable or missing price gives ""), then "gpl" and "discount" (absent when unusable or
    // missing) of the chosen price: the UAE/USD price with `uaeUsdListPrice` (the price export),
    // else the selected column (a region with one currency always gives that one; a position
    // outside the lists gives absent values).
    [[nodiscard]] static ParamsList
    getProductPriceV2GplDiscountParamsMap(const std::optional<ProductPriceV2LocalModel> &price,
                                          const QList<ProductPriceV2ColumnFilterDataEntity> &columns,
                                          bool uaeUsdListPrice, int priceRegionIndex, int priceCurrencyIndex);

    // The USD price of region "uae" (both compared in lower case, first match), or none.
    [[nodiscard]] static std::optional<ProductLevelPriceSinglePriceLocalModel>
    getDefaultUaeUsdCurrencyModel(const std::optional<ProductPriceV2LocalModel> &price);

    // The price of the region and currency (lower-case comparison, first match), or none.
    [[nodiscard]] static std::optional<ProductLevelPriceSinglePriceLocalModel>
    findPrice(const std::optional<ProductPriceV2LocalModel> &price, const QString &country, const QString &currency);
};
