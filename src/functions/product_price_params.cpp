/*
 * Looks up single prices and turns a product's prices into the ordered pairs of a workbook
 * request. The lookups share priceOf, which expects lower-cased keys and returns a pointer into
 * the price it was given; findPrice hands out a copy instead. The names and lookup keys of the
 * allowed columns are kept per thread, so a run over many products with the same columns builds
 * them once.
 */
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

namespace {

// Whether the text, lower-cased, is the lower-cased text: without a copy when the text is ASCII.
bool lowersTo(const QString &text, const QString &lowered)
{
    // A different length does not yet prove a mismatch: outside ASCII, lower-casing can change the
    // number of code units, so such texts take the full conversion.
    if (text.size() != lowered.size() || !QtPrivate::isAscii(QStringView(text)))
        return text.toLower() == lowered;
    const char16_t *a = QStringView(text).utf16();
    const char16_t *b = QStringView(lowered).utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Only this side is folded, so the other must already be lower-case. Capitals lie 32 below
        // their small letters: "U" is 85 and "u" 117.
        const char16_t c = a[i] >= u'A' && a[i] <= u'Z' ? char16_t(a[i] + 32) : a[i];
        if (c != b[i])
            return false;
    }
    return true;
}

// The price of the region and currency given lower-cased: the first entry of the region, and in
// it the first of the currency.
const ProductLevelPriceSinglePriceLocalModel *priceOf(const std::optional<ProductPriceV2LocalModel> &price,
                                                      const QString &region, const QString &code)
{
    // The result points into this price and must not outlive it.
    if (!price)
        return nullptr;
    for (const ProductLevelPriceLocalModel &level : price->levelPrice) {
        if (!lowersTo(level.country, region))
            continue;
        for (const ProductLevelPriceSinglePriceLocalModel &single : level.prices) {
            if (lowersTo(single.currency, code))
                return &single;
        }
        return nullptr; // only the first entry of the region counts
    }
    return nullptr;
}

// The keys of one allowed region and currency, lower-cased.
struct PriceColumnKeys {
    // Region and currency are what priceOf compares; l1 to l3 are finished parameter names such as
    // "uae_usd_l1".
    QString region;
    QString currency;
    QString l1;
    QString l2;
    QString l3;
};

// The keys of the allowed columns, made once for as long as the columns stay the same: an export
// asks for them once per product, with the same columns.
const QList<PriceColumnKeys> &priceColumnKeys(const QList<ProductPriceV2ColumnFilterDataEntity> &columns)
{
    // One set per thread needs no lock. The returned reference holds until the same thread asks
    // with different columns, which clears and refills the list behind it.
    thread_local QList<ProductPriceV2ColumnFilterDataEntity> madeFor;
    thread_local QList<PriceColumnKeys> keys;
    thread_local bool made = false;
    if (made && madeFor == columns)
        return keys;
    keys.clear();
    for (const ProductPriceV2ColumnFilterDataEntity &column : columns) {
        const QString region = column.country.toLower();
        for (const auto &currency : column.currencies) {
            const QString code = currency.currency.toLower();
            // A region "UAE" with currency "USD" gives the prefix "uae_usd_l", to which the level
            // digit is added.
            const QString prefix = region + QLatin1Char('_') + code + QStringLiteral("_l");
            keys.append(
                {region, code, prefix + QLatin1Char('1'), prefix + QLatin1Char('2'), prefix + QLatin1Char('3')});
        }
    }
    // A copy of its own, so the next call can compare by value even when the caller's list has
    // changed or is gone.
    madeFor = columns;
    made = true;
    return keys;
}

} // namespace

std::optional<ProductLevelPriceSinglePriceLocalModel>
ProductPriceParams::findPrice(const std::optional<ProductPriceV2LocalModel> &price, const QString &country,
                              const QString &currency)
{
    // The lowered keys are temporaries, but the pointer leads into the price and stays valid after
    // them.
    const ProductLevelPriceSinglePriceLocalModel *found = priceOf(price, country.toLower(), currency.toLower());
    if (!found)
        return std::nullopt;
    return *found;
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
    // Level and volume prices become an empty text when there is nothing usable, whereas gpl and
    // discount at the end keep the absence.
    const auto orEmpty = [](const std::optional<QString> &text) {
        return StockFigures::usableText(text).value_or(QString());
    };
    const QList<PriceColumnKeys> &keys = priceColumnKeys(columns);
    ParamsList params;
    // Three levels per key set, then v1, v2, v3, gpl and discount: two regions with two currencies
    // each make 3 * 4 + 5 = 17 pairs.
    params.reserve(3 * keys.size() + 5);
    for (const PriceColumnKeys &column : keys) {
        // A column the product has no price for still adds its three pairs, so the names and their
        // order depend on the columns alone and are alike for every product.
        const ProductLevelPriceSinglePriceLocalModel *single = priceOf(price, column.region, column.currency);
        params.append({column.l1, orEmpty(single ? single->l1 : std::nullopt)});
        params.append({column.l2, orEmpty(single ? single->l2 : std::nullopt)});
        params.append({column.l3, orEmpty(single ? single->l3 : std::nullopt)});
    }
    params.append({QStringLiteral("v1"), orEmpty(price ? price->volumePrice.v1 : std::nullopt)});
    params.append({QStringLiteral("v2"), orEmpty(price ? price->volumePrice.v2 : std::nullopt)});
    params.append({QStringLiteral("v3"), orEmpty(price ? price->volumePrice.v3 : std::nullopt)});

    // Stays null when no column applies or the product lacks that price; gpl and discount are then
    // absent but still listed.
    const ProductLevelPriceSinglePriceLocalModel *chosen = nullptr;
    // This choice comes first: it ignores both indexes and works even when the allowed columns do
    // not include that region and currency.
    if (uaeUsdListPrice) {
        chosen = priceOf(price, QStringLiteral("uae"), QStringLiteral("usd"));
    } else if (priceRegionIndex >= 0 && priceRegionIndex < columns.size()) {
        const ProductPriceV2ColumnFilterDataEntity &column = columns.at(priceRegionIndex);
        // A lone currency is taken whatever the index says, even -1. With several, the range check
        // decides; it also turns away a region with no currencies, where index 0 is not below size
        // 0.
        const qsizetype currencyIndex = column.currencies.size() == 1 ? 0 : priceCurrencyIndex;
        if (currencyIndex >= 0 && currencyIndex < column.currencies.size())
            chosen = priceOf(price, column.country.toLower(), column.currencies.at(currencyIndex).currency.toLower());
    }
    params.append({QStringLiteral("gpl"), StockFigures::usableText(chosen ? chosen->gpl : std::nullopt)});
    params.append({QStringLiteral("discount"), StockFigures::usableText(chosen ? chosen->discount : std::nullopt)});
    return params;
}
