/*
 * Builds the two halves of a price-list workbook request: the column settings and the product
 * rows. getCustSettings() combines the user's access levels with the column switches and the
 * chosen region and currency. priceListRow() turns one stored product into a row from its
 * arguments alone, while PriceListRowContext::current() is where the row code reads the
 * controllers. Both halves take the chosen region and currency as positions in the access level's
 * price column list, so they must be built from the same list and choice to agree.
 */
#include "price_list_export_rows.h"

#include "controllers/auth_controller.h"
#include "controllers/catalog/products_data_visibility_controller.h"
#include "controllers/settings/settings_controller.h"
#include "data/models/entities/app_access_level_entity.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "functions/product_price_params.h"
#include "functions/stock_figures.h"

namespace {
QString priceListRowText(const std::optional<QString> &text)
{
    return StockFigures::usableText(text).value_or(QString());
}
} // namespace

PriceListCustomSettingsParamsModel getCustSettings()
{
    return getCustSettings(AuthController::instance().accessLevel());
}

// Access and switches combine in two ways. For a price column, access decides whether the entry
// exists and the switch travels with it as its flag: with GPL allowed but switched off, {"gpl",
// false} is still sent. For stock and carton columns both are joined into one flag.
PriceListCustomSettingsParamsModel getCustSettings(const AppAccessLevelEntity &a)
{
    const ProductsDataVisibilityController &v = ProductsDataVisibilityController::instance();
    SettingsController &settings = SettingsController::instance();
    PriceListCustomSettingsParamsModel s;
    if (a.showGpl)
        s.priceColumns.append({QStringLiteral("gpl"), v.gplColumn()});
    if (a.showDiscount)
        s.priceColumns.append({QStringLiteral("discount"), v.discountColumn()});
    // Stays in force unless a valid region and currency are found below.
    s.currency = QStringLiteral("USD");
    if (a.priceView) {
        // Without an allowed price column (or with a choice outside them) the workbook goes
        // without level prices rather than not at all.
        const QList<ProductPriceV2ColumnFilterDataEntity> columns = a.getAccessLevelDataList();
        const int regionIndex = settings.selectedPriceCountryIndex();
        const int currencyIndex = settings.selectedPriceCurrencyIndex();
        // The order matters: the region index must be proven in range before columns.at() uses it
        // to reach the currencies. An index of -1 or one past the end skips the block, which
        // leaves "USD" and no level prices.
        if (regionIndex >= 0 && regionIndex < columns.size() && currencyIndex >= 0
            && currencyIndex < columns.at(regionIndex).currencies.size()) {
            const QString region = columns.at(regionIndex).country.toLower();
            const QString currency = columns.at(regionIndex).currencies.at(currencyIndex).currency.toLower();
            // Country "UAE" with currency "USD" gives "uae_usd_l", and the level digit completes
            // the key, as in "uae_usd_l1".
            const QString prefix = region + QLatin1Char('_') + currency + QStringLiteral("_l");
            if (a.showL1price)
                s.priceColumns.append({prefix + QLatin1Char('1'), v.l1PriceColumn()});
            if (a.showL2price)
                s.priceColumns.append({prefix + QLatin1Char('2'), v.l2PriceColumn()});
            if (a.showL3price)
                s.priceColumns.append({prefix + QLatin1Char('3'), v.l3PriceColumn()});
            // Set for a valid choice even when none of the three levels is allowed.
            s.currency = currency.toUpper();
        }
    }
    s.aedRate = priceListRateText(settings.aedRate());
    s.rmbRate = priceListRateText(settings.rmbRate());
    s.inrRate = priceListRateText(settings.inrRate());
    s.category = true;
    s.series = v.seriesColumn();
    s.description = v.descriptionColumn();

    // These two gate all the stock columns below. A column is sent only if its gate, the user's
    // right to that stock and the column's switch are all on: with stockQty off, uaeStock is false
    // whatever the other two say.
    const bool qty = a.stockQty;
    const bool color = a.stockColor;
    s.uaeStock = qty && a.uaeStock && v.uaeStockColumn();
    s.incomingUae = qty && a.uaeIncoming && v.uaeIncomingColumn();
    s.chinaStock = qty && a.chinaStock && v.chinaStockColumn();
    s.incomingChina = qty && a.chinaIncoming && v.chinaIncomingColumn();
    s.indiaStock = qty && a.indiaStock && v.indiaStockColumn();
    s.incomingIndia = qty && a.indiaIncoming && v.indiaIncomingColumn();
    s.usaStock = qty && a.usaStock && v.usaStockColumn();
    s.incomingUsa = qty && a.usaIncoming && v.usaIncomingColumn();
    s.totalStock = qty && a.anyStock && v.totalStockColumn();
    // Tied to the admin or internal role instead of a stock right.
    s.minStock = qty && a.isAdminOrInternal && v.minStockColumn();
    s.uaeStockColor = color && a.uaeStock && v.uaeStockColorColumn();
    s.incomingUaeColor = color && a.uaeIncoming && v.uaeIncomingColorColumn();
    s.chinaStockColor = color && a.chinaStock && v.chinaStockColorColumn();
    s.incomingChinaColor = color && a.chinaIncoming && v.chinaIncomingColorColumn();
    s.indiaStockColor = color && a.indiaStock && v.indiaStockColorColumn();
    s.incomingIndiaColor = color && a.indiaIncoming && v.indiaIncomingColorColumn();
    s.totalStockColor = color && a.anyStock && v.totalStockColorColumn();
    s.stockQty = qty;
    s.stockColor = color;
    // Carton data has its own right and does not depend on the stock gates.
    s.weight = a.cartonView && v.cartonColumn();
    return s;
}

PriceListRowContext PriceListRowContext::current()
{
    SettingsController &settings = SettingsController::instance();
    // Columns and indexes are taken together because each index is only meaningful as a position
    // in this list.
    return {AuthController::instance().accessLevel().getAccessLevelDataList(), settings.selectedPriceCountryIndex(),
            settings.selectedPriceCurrencyIndex()};
}

// Both function pointers in `texts` must be set: they default to null and are called here without
// a check.
PriceListProductParamsModel priceListRow(const ProductLocalModelV2 &product, const PriceListRowContext &context,
                                         const PriceListRowTexts &texts)
{
    PriceListProductParamsModel row;
    row.partCode = texts.text(product.partcode);
    const ProductPriceParams::ParamsList prices = ProductPriceParams::getProductPriceV2GplDiscountParamsMap(
        product.priceV2, context.columns, texts.uaeUsdGplDiscount, context.regionIndex, context.currencyIndex);
    // A price without a value is sent as an empty string, so its key still appears in the row.
    row.prices.reserve(prices.size());
    for (const auto &price : prices)
        row.prices.append({price.first, price.second.value_or(QString())});
    // Without a filter record both category fields keep their defaults.
    if (product.filter) {
        row.mainCategory = texts.text(product.filter->category);
        row.subCategory2New = texts.text(product.filter->series);
    }
    row.oneLineDes = texts.text(product.onelineDescription);
    // The figure columns, each with the product's figure it shows.
    using Row = PriceListProductParamsModel;
    // Pairs of member pointers, so a new figure column needs only a new pair. The first one makes
    // the loop below run row.dubaiQty = texts.figure(product.uaeStock).
    const std::pair<QString Row::*, std::optional<QString> ProductLocalModelV2::*> figures[] = {
        {&Row::dubaiQty, &ProductLocalModelV2::uaeStock},
        {&Row::transitToUae, &ProductLocalModelV2::transitToUae},
        {&Row::uaeOffice, &ProductLocalModelV2::uaeOffice},
        {&Row::uaeWh, &ProductLocalModelV2::uaeWh},
        {&Row::indiaQty, &ProductLocalModelV2::indiaStock},
        {&Row::transitToIn, &ProductLocalModelV2::transitToIn},
        {&Row::chinaStock, &ProductLocalModelV2::chinaStock},
        {&Row::transitToCn, &ProductLocalModelV2::transitToCn},
        {&Row::cartonQty, &ProductLocalModelV2::cartonQty},
        {&Row::cartonWeight, &ProductLocalModelV2::cartonWeight},
        {&Row::productWeight, &ProductLocalModelV2::productWeight},
    };
    for (const auto &[column, figure] : figures)
        row.*column = texts.figure(product.*figure);
    return row;
}

PriceListProductParamsModel convertPriceListProductModel(const ProductLocalModelV2 &product,
                                                         const PriceListRowContext &context)
{
    // One writer serves both texts and figures, and false takes "gpl" and "discount" from the
    // chosen column.
    return priceListRow(product, context, {&priceListRowText, &priceListRowText, false});
}

PriceListProductParamsModel convertPriceListProductModel(const ProductLocalModelV2 &product)
{
    // Reads the controllers again on every call; for many rows, take one context and pass it to
    // the other overload.
    return convertPriceListProductModel(product, PriceListRowContext::current());
}
