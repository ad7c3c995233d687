/*
 * Splits the product list reply into products, open orders, currency rates and facet choices.
 * fromMap reads the parts in that order and throws at the first bad one, so a caller gets a
 * complete reply or none. The facet choices stay raw JSON at that point and are parsed when
 * facetsFor is asked for particular categories, so a malformed entry shows up in that later call.
 */
#include "products_list_remote_model.h"

#include "catalog_wire_fields.h"

#include "data/models/remote/reply_reader.h"

using namespace CatalogWireFields;

namespace {

constexpr const char *kProductsListRecord = "ProductsListRemoteModel";

// A rate arrives as a text with a point as decimal mark: " 3.67 " gives 3.67, while "", "3,67" or
// "n/a" fails the conversion and gives none. A JSON number throws, because only texts are
// accepted.
std::optional<double> rate(const QJsonObject &rates, const char *key)
{
    const QJsonValue value = rates.value(QLatin1String(key));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString())
        throw ReplyFormatError(std::string("ProductsListRemoteModel: \"") + key + "\" must be a text");
    bool ok = false;
    const double number = value.toString().trimmed().toDouble(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

} // namespace

ProductsListRemoteModel ProductsListRemoteModel::fromMap(const QJsonObject &map)
{
    ProductsListRemoteModel reply;
    reply.products = requiredRecords<ProductRemoteModel>(map, kProductsListRecord, "product_list");
    reply.openOrders = recordsOrNone<OpenOrderRemoteModel>(map, kProductsListRecord, "open_order_product");
    // Anything but an object, even a text or a list, counts as no rates and does not throw. An
    // empty object still sets hasRates, with all three rates none.
    const QJsonValue rates = map.value(QStringLiteral("global_currency_rate"));
    if (rates.isObject()) {
        reply.hasRates = true;
        reply.aedRate = rate(rates.toObject(), "aed_rate");
        reply.rmbRate = rate(rates.toObject(), "rmb_rate");
        reply.inrRate = rate(rates.toObject(), "inr_rate");
    }
    const QJsonValue filterValues = map.value(QStringLiteral("filter_values"));
    // toObject() gives an empty object for a missing or mistyped value, so this lookup can run
    // before the check that follows, and one message covers both levels.
    const QJsonValue categoryParam = filterValues.toObject().value(QStringLiteral("category_param"));
    if (!filterValues.isObject() || !categoryParam.isObject())
        throw ReplyFormatError("ProductsListRemoteModel: \"filter_values\" must hold the object \"category_param\"");
    reply.categoryParam = categoryParam.toObject();
    return reply;
}

ProductFiltersRemoteModel ProductsListRemoteModel::facetsFor(const QStringList &categoryFilters) const
{
    ProductFiltersRemoteModel facets;
    for (const QString &machineName : categoryFilters) {
        const QJsonValue entry = categoryParam.value(machineName);
        if (entry.isUndefined()) {
            // The empty slot keeps the result in step with categoryFilters: for the names A, B, C
            // with no entry for B, it holds A's facets, none, then C's facets.
            facets.filters.append(std::nullopt);
            continue;
        }
        if (!entry.isObject())
            throw ReplyFormatError("ProductsListRemoteModel: a \"category_param\" entry must be an object");
        facets.filters.append(SingleProductFilterRemoteModel::fromMap(entry.toObject()));
    }
    return facets;
}
