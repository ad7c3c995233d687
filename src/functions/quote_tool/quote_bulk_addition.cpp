/*
 * Picks catalog products by category and facet choices, and adds chosen products to a quote as
 * priced lines. match runs matches over the catalog for each chosen category; addLines prices the
 * products it is given and puts the whole quote back in catalog order. A category's index
 * addresses both its machine name and its facet choices, so the two must be numbered alike.
 */
#include "quote_bulk_addition.h"

#include "data/models/entities/products_catalog_map.h"
#include "functions/product_priority_order.h"

#include <algorithm>

namespace {

// Once a value is chosen, a product that lacks the facet fails.
bool bulkAdditionFacetPasses(const QStringList &chosen, const std::optional<QString> &value)
{
    return chosen.isEmpty() || (value && chosen.contains(*value));
}

} // namespace

bool QuoteBulkAddition::matches(const ProductLocalModelV2 &product, int index, const QString &machineName,
                                const QuoteBulkAdditionChoices &choices)
{
    if (!product.filter || product.filter->category != machineName)
        return false;
    const ProductFilterLocalModel &f = *product.filter;
    // The two groups are merged into one list, so a value chosen as a type also lets through a
    // product whose series has that same text.
    const QStringList typeOrSeries = choices.type.value(index) + choices.series.value(index);
    if (!typeOrSeries.isEmpty()
        && !((f.type && typeOrSeries.contains(*f.type)) || (f.series && typeOrSeries.contains(*f.series))))
        return false;
    if (!bulkAdditionFacetPasses(choices.poe.value(index), f.poe)
        || !bulkAdditionFacetPasses(choices.port.value(index), f.port)
        || !bulkAdditionFacetPasses(choices.powerBudget.value(index), f.powerBudget)
        || !bulkAdditionFacetPasses(choices.distance.value(index), f.distance))
        return false;
    const QStringList speed = choices.speed.value(index);
    if (!speed.isEmpty()) {
        const QStringList own = f.speed.value_or(QStringList());
        // One shared speed is enough: with 1G and 10G chosen, a product with 10G and 25G passes. A
        // product without speeds fails, as none_of is true for an empty list.
        if (std::none_of(own.begin(), own.end(), [&speed](const QString &s) { return speed.contains(s); }))
            return false;
    }
    return true;
}

QuoteBulkAddition::PinnedMap QuoteBulkAddition::match(const QList<ProductLocalModelV2> &products,
                                                      const QStringList &categoryFilters,
                                                      const QuoteBulkAdditionChoices &choices)
{
    PinnedMap result;
    // Gives each category an entry up front, so those not chosen are present with an empty list.
    for (int i = 0; i < categoryFilters.size(); ++i)
        result.insert(i, {});
    for (const int category : choices.categories) {
        // An index outside the filters is skipped, as it has no machine name to compare with.
        if (category < 0 || category >= categoryFilters.size())
            continue;
        QList<ProductLocalModelV2> picked;
        for (const ProductLocalModelV2 &product : products) {
            if (matches(product, category, categoryFilters.at(category), choices))
                picked.append(product);
        }
        result.insert(category, picked);
    }
    return result;
}

QList<QuoteSingleProductModel> QuoteBulkAddition::addLines(const QList<QuoteSingleProductModel> &lines,
                                                           const QList<ProductLocalModelV2> &chosen,
                                                           const ProductsCatalogMap &catalog,
                                                           const QuoteBulkPricing &pricing)
{
    QList<QuoteSingleProductModel> all = lines;
    for (const ProductLocalModelV2 &product : chosen) {
        QuoteSingleProductModel line;
        line.modelId = product.modelId;
        line.partcode = product.partcode;
        line.title = product.onelineDescription;
        // The default quantity is read from the catalog's entry for the model id, or from the
        // chosen product when there is none. It must be set before the unit price, which takes it
        // as input, and the discount in turn needs both prices.
        line.qty = QuoteToolPricing::defaultQuantity(catalog.value(product.modelId).value_or(product));
        line.listPrice = QuoteToolPricing::listPrice(pricing.currencyCode, pricing.exworkCode, product);
        line.unitPrice = QuoteToolPricing::evaluatePriceAsPerPriceFormat(
            pricing.currencyCode, pricing.exworkCode, std::nullopt, product, line.qty, pricing.format, pricing.access);
        line.discount = QuoteToolPricing::evalDiscount(line.listPrice, line.unitPrice);
        all.append(line);
    }
    // Catalog order, products no longer in the catalog last: a strict weak order, stable.
    QList<std::pair<std::optional<ProductLocalModelV2>, QuoteSingleProductModel>> keyed;
    // Each line's product is looked up once here instead of in every comparison of the sort.
    keyed.reserve(all.size());
    for (const QuoteSingleProductModel &line : std::as_const(all))
        keyed.append({catalog.value(line.modelId), line});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto &a, const auto &b) {
        // A line with a product goes before one without. Two lines without products give false
        // both ways, so they rank equal and the stable sort keeps their order.
        if (!a.first || !b.first)
            return a.first.has_value() && !b.first.has_value();
        return ProductPriorityOrder::lessThan(*a.first, *b.first);
    });
    QList<QuoteSingleProductModel> out;
    out.reserve(keyed.size());
    for (const auto &entry : std::as_const(keyed))
        out.append(entry.second);
    return out;
}

int QuoteBulkAddition::lineCount(const QString &text)
{
    int count = 0;
    // "a", an empty line, "b" and a final line break split into four parts, two of them empty, so
    // the count is 2. An empty text gives 0.
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        count += line.isEmpty() ? 0 : 1;
    return count;
}
