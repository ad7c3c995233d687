#include "product_price_params.h"

#include "data/models/entities/product_price_v2_column_filter_data_entity.h"
#include "data/models/local/catalog/product_price_v2_local_model.h"
#include "data/models/remote/catalog/product_price_v2_remote_model.h"
#include "stock_figures.h"

std::optional<ProductPriceV2LocalModel>
ProductPriceParams::convertRemotePPriceV2ToLocalModel(const std::optional<ProductPriceV2RemoteModel> &remote)
{
    if (!remote)
        return std::nullopt;
    return remote->toLocalModel();
}

std::optional<ProductLevelPriceSinglePriceLocalModel>
ProductPriceParams::findPrice(const std::optional<ProductPriceV2LocalModel> &price, const QString &country,
                              const QString &currency)
{
    if (!price)
        return std::nullopt;
    const QString region = country.toLower();
    const QString code = currency.toLower();
    for (const ProductLevelPriceLocalModel &level : price->levelPrice) {
        if (level.country.toLower() != region)
            continue;
        for (const ProductLevelPriceSinglePriceLocalModel &single : level.prices) {
            if (single.currency.toLower() == code)
                return single;
        }
        return std::nullopt; // only the first entry of the region counts
    }
    return std::nullopt;
}

std::optional<ProductLevelPriceSinglePriceLocalModel>
ProductPriceParams::getDefaultUaeUsdCurrencyModel(const std::optional<ProductPriceV2LocalModel> &price)
{
    return findPrice(price, QStringLiteral("uae"), QStringLiteral("usd"));
}

ProductPriceParams::ParamsList ProductPriceParams::getProductPriceV2GplDiscountParamsMap(
    const std::optional<ProductPriceV2LocalModel> &price, const QList<ProductPriceV2ColumnFilterDataEntity> &columns,
    bool uaeUsdListPrice, int priceRegionIndex, int priceCurrencyIndex)
{
    const auto orEmpty = [](const std::optional<QString> &text) { return StockFigures::usableText(text).value_or(QString()); };
    ParamsList params;
    for (const ProductPriceV2ColumnFilterDataEntity &column : columns) {
        const QString region = column.country.toLower();
        for (const auto &currency : column.currencies) {
            const QString prefix = region + QLatin1Char('_') + currency.currency.toLower() + QStringLiteral("_l");
            const auto single = findPrice(price, column.country, currency.currency);
            params.append({prefix + QLatin1Char('1'), orEmpty(single ? single->l1 : std::nullopt)});
            params.append({prefix + QLatin1Char('2'), orEmpty(single ? single->l2 : std::nullopt)});
            params.append({prefix + QLatin1Char('3'), orEmpty(single ? single->l3 : std::nullopt)});
        }
    }
    params.append({QStringLiteral("v1"), orEmpty(price ? price->volumePrice.v1 : std::nullopt)});
    params.append({QStringLiteral("v2"), orEmpty(price ? price->volumePrice.v2 : std::nullopt)});
    params.append({QStringLiteral("v3"), orEmpty(price ? price->volumePrice.v3 : std::nullopt)});

    std::optional<ProductLevelPriceSinglePriceLocalModel> chosen;
    if (uaeUsdListPrice) {
        chosen = getDefaultUaeUsdCurrencyModel(price);
    } else if (priceRegionIndex >= 0 && priceRegionIndex < columns.size()) {
        const ProductPriceV2ColumnFilterDataEntity &column = columns.at(priceRegionIndex);
        const qsizetype currencyIndex = column.currencies.size() == 1 ? 0 : priceCurrencyIndex;
        if (currencyIndex >= 0 && currencyIndex < column.currencies.size())
            chosen = findPrice(price, column.country, column.currencies.at(currencyIndex).currency);
    }
    params.append({QStringLiteral("gpl"), StockFigures::usableText(chosen ? chosen->gpl : std::nullopt)});
    params.append({QStringLiteral("discount"), StockFigures::usableText(chosen ? chosen->discount : std::nullopt)});
    return params;
}
