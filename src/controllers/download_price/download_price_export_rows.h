#pragma once

#include "controllers/price_list/price_list_export_rows.h"
#include "data/models/remote/download_price/download_price_download_product_params_model.h"
#include "data/models/remote/download_price/download_price_enums.h"
#include "data/models/remote/price_list/price_list_product_params_model.h"

#include <QList>
#include <QString>

#include <optional>

struct ProductLocalModelV2;

// One row of a download-price workbook request for the stored product and export kind: the
// price keys (a price export's "gpl" and "discount" are the UAE/USD ones, any other kind's those
// of the chosen column), the stored category, series and description, the stock and carton
// figures as numbers ("1,200" is 1200) and the stock-colour thresholds.
[[nodiscard]] DownloadPriceDownloadProductParamsModel
convertDownloadPriceProductModel(const ProductLocalModelV2 &product, DownloadPriceDownloadActionType kind,
                                 const PriceListRowContext &context);
[[nodiscard]] DownloadPriceDownloadProductParamsModel
convertDownloadPriceProductModel(const ProductLocalModelV2 &product, DownloadPriceDownloadActionType kind);

// The same row for the price-list workbook that serves the kind `all` (the thresholds dropped).
[[nodiscard]] PriceListProductParamsModel priceListRowOf(const DownloadPriceDownloadProductParamsModel &row);

// The products whose filter category equals the value, in input order; a product without filter
// record matches a missing value.
[[nodiscard]] QList<ProductLocalModelV2> getProductsByCategory(const QList<ProductLocalModelV2> &products,
                                                               const std::optional<QString> &category);

// A stored figure written as the shortest text of its number: "007" is "7", "12.50" is "12.5",
// "3.0" stays "3.0", "1,200" is "1200"; "" for a missing, blank, "null" or unreadable text.
[[nodiscard]] QString downloadPriceFigureText(const std::optional<QString> &stored);
