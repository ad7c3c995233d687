#pragma once

#include "open_order_remote_model.h"
#include "product_filters_remote_model.h"
#include "product_remote_model.h"

// The product list reply: the products, and what the same reply carries for other holders.
struct ProductsListRemoteModel final {
    QList<ProductRemoteModel> products;
    // None when the reply carries no "open_order_product".
    std::optional<QList<OpenOrderRemoteModel>> openOrders;
    // True when the reply carries "global_currency_rate"; a rate that is missing, empty or not a
    // number is none.
    bool hasRates = false;
    std::optional<double> aedRate;
    std::optional<double> rmbRate;
    std::optional<double> inrRate;
    // "filter_values" -> "category_param", by top-level machine name.
    QJsonObject categoryParam;

    // Throws ReplyFormatError when "product_list" or "filter_values"/"category_param" is missing
    // or any part has the wrong shape.
    [[nodiscard]] static ProductsListRemoteModel fromMap(const QJsonObject &map);
    // The facets of the given top-level categories, in their order; a category without an entry
    // gets none; an entry that is not an object throws ReplyFormatError.
    [[nodiscard]] ProductFiltersRemoteModel facetsFor(const QStringList &categoryFilters) const;
};
