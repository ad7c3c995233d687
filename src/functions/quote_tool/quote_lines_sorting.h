#pragma once

#include "data/models/entities/quote_tool/quote_single_product_model.h"
#include "constants/app_enumerations.h"

#include <QList>
#include <QString>

#include <array>

class ProductsCatalogMap;

// The sortable columns of the products tables, in the order their states are kept. The tables
// build their own column list from this one list (see QuoteProductsTableModel::Column).
// clang-format off
#define VTX_QUOTE_SORT_KEYS(X)                                                                       \
    X(quantity) X(productCode) X(unitPrice) X(listPrice) X(discount) X(lineTotal) X(localCurrency)  \
    X(regionStock) X(totalStockPrice) X(uaeWh) X(uaeOffice) X(uaeReady) X(uaeIncoming) X(chinaReady) \
    X(chinaIncoming) X(indiaReady) X(indiaIncoming) X(totalStockStock) X(productWeight)             \
    X(cartonWeight) X(cartonQty) X(totalWeight)
// clang-format on

enum class QuoteSortColumn {
#define VTX_QUOTE_SORT_KEY(name) name,
    VTX_QUOTE_SORT_KEYS(VTX_QUOTE_SORT_KEY)
#undef VTX_QUOTE_SORT_KEY
};
#define VTX_QUOTE_SORT_KEY_COUNT(name) +1
inline constexpr int kQuoteSortColumnCount = 0 VTX_QUOTE_SORT_KEYS(VTX_QUOTE_SORT_KEY_COUNT);
#undef VTX_QUOTE_SORT_KEY_COUNT
using QuoteColumnSorts = std::array<Sort, kQuoteSortColumnCount>;

struct ProductLocalModelV2;

// The stock regions the user may see; the total stock counts only these.
struct QuoteVisibleRegions {
    bool uae = true;
    bool china = true;
    bool india = true;
};

// What a sort reads besides the lines.
struct QuoteSortContext {
    const ProductsCatalogMap *catalog = nullptr;
    QString exworkCode{};
    // The customer's rate for the quote currency (1.0 without one).
    double localRate = 1.0;
    QuoteVisibleRegions regions{};
};

// Sorting the quote's lines by a column: `desc` puts the larger key first, `asc` the smaller
// (Product Code: `desc` is catalog order; the price view's Total Stock runs the other way).
// Lines whose product left the catalog go last under every catalog key; equal keys keep their
// order, so every sort is a strict weak order.
class QuoteLinesSorting final {
public:
    [[nodiscard]] static QList<QuoteSingleProductModel> sorted(const QList<QuoteSingleProductModel> &lines,
                                                               QuoteSortColumn column, Sort state,
                                                               const QuoteSortContext &context);
    // Ready and incoming stock of the visible regions (UAE, China; India ready only).
    [[nodiscard]] static double visibleTotalStock(const ProductLocalModelV2 &product,
                                                  const QuoteVisibleRegions &regions);
    [[nodiscard]] static Sort flipped(Sort state) { return state == Sort::desc ? Sort::asc : Sort::desc; }
    // The line moved from `from` onto the drop target `to` (a target after the line counts one less).
    [[nodiscard]] static QList<QuoteSingleProductModel> moved(const QList<QuoteSingleProductModel> &lines, int from,
                                                              int to);
};
