#pragma once

#include "data/models/entities/quote_tool/quote_single_product_model.h"
#include "functions/quote_tool/quote_bulk_entry.h"

#include <QList>
#include <QString>

#include <optional>

class ProductsCatalogMap;
struct ProductLocalModelV2;

// What the line menu does to the working quote's lines. Every action gives the whole new list;
// a line is replaced by a new line at its position, never changed in place. A position outside
// the list changes nothing.
class QuoteLineMenuActions final {
public:
    // The level the sub-menu ticks: Volume while the quote prices by volume, else the line's own
    // level or the quote's.
    [[nodiscard]] static ProductPriceFormatEnum effectiveLevel(const QuoteSingleProductModel &line,
                                                               const QuotePriceFormat &format);
    // Reset is offered for a hand-priced line and for a line with its own level.
    [[nodiscard]] static bool canReset(const QuoteSingleProductModel &line);

    // The line re-priced at the chosen level, which becomes its own; the hand mark goes. Without
    // the product the unit price stays, the level and the recomputed discount still apply.
    [[nodiscard]] static QList<QuoteSingleProductModel> applyLevel(const QList<QuoteSingleProductModel> &lines,
                                                                   int position, ProductPriceFormatEnum level,
                                                                   const ProductsCatalogMap &catalog,
                                                                   const QuoteBulkPricing &pricing);
    // The line re-priced at the quote's format, without hand mark or own level; nothing changes
    // when its product left the catalog.
    [[nodiscard]] static QList<QuoteSingleProductModel> reset(const QList<QuoteSingleProductModel> &lines, int position,
                                                              const ProductsCatalogMap &catalog,
                                                              const QuoteBulkPricing &pricing);
    [[nodiscard]] static QList<QuoteSingleProductModel> remove(const QList<QuoteSingleProductModel> &lines,
                                                               int position);

    // After the product editor saved: every line of an edited product takes its new list price;
    // lines not priced by hand are re-priced at their own level or the quote's.
    [[nodiscard]] static QList<QuoteSingleProductModel>
    refreshAfterProductEdit(const QList<QuoteSingleProductModel> &lines, const QList<ProductLocalModelV2> &edited,
                            const QuoteBulkPricing &pricing);
    // The catalog records of the lines' products, in line order, each once; lines whose product
    // left the catalog are skipped.
    [[nodiscard]] static QList<ProductLocalModelV2> productsForEdit(const QList<QuoteSingleProductModel> &lines,
                                                                    const ProductsCatalogMap &catalog);

    // The clipboard text of Copy: the code, a line break and the description.
    [[nodiscard]] static QString copyText(const QuoteSingleProductModel &line);

    // The sub-menu's amounts: the level price (L1, L2, L3) or the volume-band price for the
    // line's quantity, as "$1,234.5"; "N/A" without an amount or without the product.
    [[nodiscard]] static QString levelPriceText(const QuoteSingleProductModel &line,
                                                const std::optional<ProductLocalModelV2> &product,
                                                ProductPriceFormatEnum level, const QuoteBulkPricing &pricing);
};
