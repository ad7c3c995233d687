/*
 * Works out unit prices, discounts, default levels and default quantities for quote lines from a
 * product's price records and the user's rights. Line pricing centres on
 * evaluatePriceAsPerPriceFormat, which reads the L1 to L3 figures for one ex-works and currency,
 * applies the rights and returns either a level price or a volume price. The two reprice functions
 * run it over a whole list and spare prices typed by hand, apart from converting them when the
 * currency changes. Missing figures travel as empty optionals, not as zeros, so callers can tell
 * "no price" from a price of 0.
 */
#include "quote_tool_pricing.h"

#include "data/models/entities/app_access_level_entity.h"
#include "data/models/entities/products_catalog_map.h"
#include "data/models/remote/customer/customer_remote_model.h"
#include "functions/product_price_params.h"
#include "functions/status_colors.h"
#include "functions/stock_figures.h"

#include <cmath>

namespace {

// findPrice takes the ex-works before the currency, the reverse of the order used here. Both are
// strings, so the compiler would not notice a swap.
std::optional<ProductLevelPriceSinglePriceLocalModel> priceEntry(const QString &currencyCode, const QString &exworkCode,
                                                                 const ProductLocalModelV2 &product)
{
    return ProductPriceParams::findPrice(product.priceV2, exworkCode, currencyCode);
}

template<class... T>
std::optional<double> firstPresent(const T &...values)
{
    // The fold runs from left to right and stops replacing once a value is present: empty, 8, 9
    // gives 8. A present 0 counts as found.
    std::optional<double> found;
    ((found = found ? found : values), ...);
    return found;
}

} // namespace

QuotePriceAccess QuotePriceAccess::of(const AppAccessLevelEntity &access)
{
    // Filled by position, so the order must match the field order of QuotePriceAccess, or a right
    // would end up on another level.
    return QuotePriceAccess{access.priceView, access.showL1price, access.showL2price, access.showL3price};
}

// None means that no price entry exists for the ex-works and currency. An entry with an unreadable
// figure still gives a result, with just that level empty.
std::optional<QuoteLevelPrices> QuoteToolPricing::getProductPriceV2(const QString &currencyCode,
                                                                    const QString &exworkCode,
                                                                    const ProductLocalModelV2 &product)
{
    const auto entry = priceEntry(currencyCode, exworkCode, product);
    if (!entry)
        return std::nullopt;
    return QuoteLevelPrices{StockFigures::evalNumString(entry->l1), StockFigures::evalNumString(entry->l2),
                            StockFigures::evalNumString(entry->l3)};
}

std::optional<double> QuoteToolPricing::listPrice(const QString &currencyCode, const QString &exworkCode,
                                                  const ProductLocalModelV2 &product)
{
    const auto entry = priceEntry(currencyCode, exworkCode, product);
    // No entry and an unreadable GPL look the same to the caller; evalDiscount turns either into
    // no discount.
    return entry ? StockFigures::evalNumString(entry->gpl) : std::nullopt;
}

std::optional<double> QuoteToolPricing::evaluatePriceAsPerPriceFormat(
    const QString &currencyCode, const QString &exworkCode, const std::optional<ProductPriceFormatEnum> &level,
    const ProductLocalModelV2 &product, qint64 quantity, const QuotePriceFormat &format, const QuotePriceAccess &access)
{
    // A missing entry becomes three empty levels, so the code below needs no separate case for it.
    const QuoteLevelPrices prices = getProductPriceV2(currencyCode, exworkCode, product).value_or(QuoteLevelPrices{});
    // A level the rights hide becomes empty here, so choosing it directly returns no price, not a
    // neighbouring level.
    const std::optional<double> l1 = access.showL1price ? prices.l1 : std::nullopt;
    const std::optional<double> l2 = access.showL2price ? prices.l2 : std::nullopt;
    const std::optional<double> l3 = access.showL3price ? prices.l3 : std::nullopt;
    // Volume pricing is what users without level rights get: it reaches L2 and L3 unmasked.
    const auto volume = [&] { return getProductPriceVolumeBase(l1, prices.l2, prices.l3, product, quantity); };

    // The level passed in wins over the quote's format: a line set to L2 is priced at L2 even
    // while the quote is in volume mode.
    ProductPriceFormatEnum chosen;
    if (level)
        chosen = *level;
    else if (format.global == QTGlobalPriceFormatEnum::volume)
        chosen = ProductPriceFormatEnum::volume;
    else
        chosen = format.level;
    switch (chosen) {
    case ProductPriceFormatEnum::l3: return l3;
    case ProductPriceFormatEnum::l2: return l2;
    case ProductPriceFormatEnum::l1: return l1;
    case ProductPriceFormatEnum::volume: break;
    }
    return volume();
}

// The bands hold minimum quantities: v3 leads to L1, v2 to L2 and v1 to L3. With bands of 10, 50
// and 100, a quantity of 60 takes L2, or L3 if L2 is empty, and a quantity of 5 falls through to
// the final choice.
std::optional<double> QuoteToolPricing::getProductPriceVolumeBase(const std::optional<double> &l1,
                                                                  const std::optional<double> &l2,
                                                                  const std::optional<double> &l3,
                                                                  const ProductLocalModelV2 &product, qint64 quantity)
{
    if (!product.priceV2)
        return std::nullopt;
    const auto &bands = product.priceV2->volumePrice;
    const std::optional<double> v1 = StockFigures::evalNumString(bands.v1);
    const std::optional<double> v2 = StockFigures::evalNumString(bands.v2);
    const std::optional<double> v3 = StockFigures::evalNumString(bands.v3);
    const double qty = double(quantity);

    std::optional<double> price;
    // Tested from the highest band down, because a quantity that reaches v3 normally reaches the
    // lower bands as well. An L1 hidden by the rights is empty here, so this band then gives L2.
    if (v3 && qty >= *v3)
        price = firstPresent(l1, l2, l3);
    else if (v2 && qty >= *v2)
        price = firstPresent(l2, l3);
    else if (v1 && qty >= *v1)
        price = l3;
    // Serves quantities below every band as well as a reached band without a price. It starts at
    // L3 and moves towards L1.
    if (!price)
        price = firstPresent(l3, l2, l1);
    return price;
}

std::optional<double> QuoteToolPricing::evalDiscount(const std::optional<double> &listPrice,
                                                     const std::optional<double> &unitPrice)
{
    // A list price of 0 would divide by zero, so it gives no discount, as a missing figure does.
    if (!listPrice || *listPrice == 0 || !unitPrice)
        return std::nullopt;
    // A percentage: list 80 and unit 60 give 25. A unit price above the list price gives a
    // negative discount, so 120 against 100 is -20.
    return 100.0 - *unitPrice / *listPrice * 100.0;
}

QList<ProductPriceFormatEnum> QuoteToolPricing::getLevelPriceList(const QuotePriceAccess &access)
{
    // The levels the rights show, highest first; none without the price view.
    const std::pair<bool, ProductPriceFormatEnum> shown[] = {{access.showL3price, ProductPriceFormatEnum::l3},
                                                             {access.showL2price, ProductPriceFormatEnum::l2},
                                                             {access.showL1price, ProductPriceFormatEnum::l1}};
    // The order matters to callers: formatForAccess takes the first entry as the quote's level.
    QList<ProductPriceFormatEnum> levels;
    for (const auto &[right, level] : shown)
        if (access.priceView && right)
            levels.append(level);
    return levels;
}

// The level already in `current` is replaced, not checked: with rights to L1 and L2 the result is
// L2, even if L1 was set. Without any level the mode becomes volume and the old level value stays
// in the format.
QuotePriceFormat QuoteToolPricing::formatForAccess(const QuotePriceFormat &current, const QuotePriceAccess &access)
{
    const QList<ProductPriceFormatEnum> levels = getLevelPriceList(access);
    QuotePriceFormat format = current;
    if (levels.isEmpty()) {
        format.global = QTGlobalPriceFormatEnum::volume;
    } else {
        format.global = QTGlobalPriceFormatEnum::level;
        format.level = levels.first();
    }
    return format;
}

QuotePriceFormat QuoteToolPricing::defaultLevelForCustomer(const QuotePriceFormat &current,
                                                           const QuotePriceAccess &access,
                                                           const std::optional<CustomerRemoteModel> &customer,
                                                           bool force)
{
    QuotePriceFormat format = current;
    // A quote priced by volume keeps that mode; the customer only influences quotes priced by
    // level.
    if (format.global != QTGlobalPriceFormatEnum::level)
        return format;
    // Unless forced, the rights can settle the matter first: no visible level changes nothing, and
    // a single visible level is used whatever the customer is. With `force` the customer's type
    // decides directly.
    if (!force) {
        const QList<ProductPriceFormatEnum> levels = getLevelPriceList(access);
        if (levels.isEmpty())
            return format;
        if (levels.size() == 1) {
            format.level = levels.first();
            return format;
        }
    }
    if (!customer)
        return format;

    const bool endCustomer = StatusColors::isQuoteToolCustomer(customer->type);
    // L3 is the starting point and remains the choice for any customer that is neither distributor
    // nor reseller.
    ProductPriceFormatEnum wanted = ProductPriceFormatEnum::l3;
    bool allowed = access.showL3price;
    // An expired customer loses the L1 or L2 of its type and gets L3, unless isQuoteToolCustomer
    // accepts the type.
    if (!customer->expired || endCustomer) {
        if (StatusColors::isCustomerDistributor(customer->type)) {
            wanted = ProductPriceFormatEnum::l1;
            allowed = access.showL1price;
        } else if (StatusColors::isCustomerReseller(customer->type)) {
            wanted = ProductPriceFormatEnum::l2;
            allowed = access.showL2price;
        }
    }
    // If the rights hide the wanted level, the quote switches to volume pricing and does not move
    // to another level.
    if (allowed)
        format.level = wanted;
    else
        format.global = QTGlobalPriceFormatEnum::volume;
    return format;
}

qint64 QuoteToolPricing::defaultQuantity(const std::optional<ProductLocalModelV2> &product)
{
    if (!product)
        return 10;
    const std::optional<double> carton = StockFigures::getCarton(product->cartonQty);
    // Must precede the integer conversion below, which is undefined for NaN and infinity.
    if (!carton || !std::isfinite(*carton))
        return 10;
    // The fraction is dropped before the test: 12.9 gives 12, while 0.5 becomes 0 and so gives the
    // default of 10, as a negative figure does.
    const double whole = std::trunc(*carton);
    return whole > 0 ? qint64(whole) : 10;
}

std::optional<double> QuoteToolPricing::convertPrice(double price, const QString &fromCode, const QString &toCode,
                                                     const UsdRates &rates)
{
    const QString from = fromCode.toLower();
    const QString to = toCode.toLower();
    // Tested before the rates, so equal currencies need none and the price comes back without
    // rounding effects.
    if (from == to)
        return price;
    if (!rates)
        return std::nullopt;
    // The dollar is the base with a fixed rate of 1, so `rates` is never asked for it. Other codes
    // reach it in lower case.
    const auto rateOf = [&rates](const QString &code) {
        return code == QLatin1String("usd") ? std::optional<double>(1.0) : rates(code);
    };
    const std::optional<double> fromRate = rateOf(from);
    const std::optional<double> toRate = rateOf(to);
    // Rejects rates that would divide by zero, flip the sign or spread NaN into the quote.
    if (!fromRate || !toRate || !std::isfinite(*fromRate) || !std::isfinite(*toRate) || *fromRate <= 0 || *toRate <= 0)
        return std::nullopt;
    // Goes through dollars, with rates in units per dollar: 100 at a source rate of 4 is 25
    // dollars, which at a target rate of 2 gives 50.
    return price / *fromRate * *toRate;
}

QList<QuoteSingleProductModel>
QuoteToolPricing::repriceForExworkAndCurrency(const QList<QuoteSingleProductModel> &lines, const QString &currencyCode,
                                              const QString &exworkCode, const ProductsCatalogMap &catalog,
                                              const QuotePriceFormat &format, const QuotePriceAccess &access,
                                              const QString &fromCurrencyCode, const UsdRates &rates)
{
    // An empty source currency counts as no change, so prices typed by hand are then not
    // converted.
    const bool currencyChanged = !fromCurrencyCode.isEmpty() && fromCurrencyCode.toLower() != currencyCode.toLower();
    QList<QuoteSingleProductModel> priced;
    priced.reserve(lines.size());
    for (const QuoteSingleProductModel &line : lines) {
        QuoteSingleProductModel next = line;
        const std::optional<ProductLocalModelV2> product = catalog.value(line.modelId);
        // A missing product clears the list price, since the old one belonged to the previous
        // ex-works or currency. A line not priced by hand keeps its unit price in that case but
        // loses its discount.
        next.listPrice = product ? listPrice(currencyCode, exworkCode, *product) : std::nullopt;
        if (!line.priceEdited) {
            if (product)
                next.unitPrice = evaluatePriceAsPerPriceFormat(currencyCode, exworkCode, line.priceFormat, *product,
                                                               line.qty, format, access);
            next.discount = evalDiscount(next.listPrice, next.unitPrice);
        } else if (currencyChanged && line.unitPrice) {
            // A price typed in one currency is worth the same in the next one, not the same number.
            if (const std::optional<double> converted =
                    convertPrice(*line.unitPrice, fromCurrencyCode, currencyCode, rates)) {
                next.unitPrice = *converted;
                // Uses the list price set above, which is in the new currency like the converted
                // unit price; mixing currencies would make the percentage meaningless.
                next.discount = evalDiscount(next.listPrice, next.unitPrice);
            }
        }
        priced.append(next);
    }
    return priced;
}

QList<QuoteSingleProductModel>
QuoteToolPricing::repriceForPriceFormat(const QList<QuoteSingleProductModel> &lines, const QString &currencyCode,
                                        const QString &exworkCode, const ProductsCatalogMap &catalog,
                                        const QuotePriceFormat &format, const QuotePriceAccess &access)
{
    QList<QuoteSingleProductModel> priced;
    priced.reserve(lines.size());
    for (const QuoteSingleProductModel &line : lines) {
        QuoteSingleProductModel next = line;
        // Lines priced by hand pass through unchanged. The list price is left alone for the others
        // too, because it depends on ex-works and currency and not on the format.
        if (!line.priceEdited) {
            if (const std::optional<ProductLocalModelV2> product = catalog.value(line.modelId))
                next.unitPrice = evaluatePriceAsPerPriceFormat(currencyCode, exworkCode, line.priceFormat, *product,
                                                               line.qty, format, access);
            // Runs even when the product is missing; the discount is then worked out from the
            // prices the line already had.
            next.discount = evalDiscount(next.listPrice, next.unitPrice);
        }
        priced.append(next);
    }
    return priced;
}
