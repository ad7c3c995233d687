#pragma once

#include "data/models/entities/quote_tool/quote_single_product_model.h"
#include "functions/quote_tool/quote_bulk_entry.h"

#include <QString>

#include <optional>

struct ProductLocalModelV2;

// What the price view's cells make of a typed value. Each gives the new line, or none when the
// text is refused (the cell then keeps its value): a quantity below 1, a discount outside 0 to
// 100 and text that does not read as a number.
class QuoteLineEdits final {
public:
    // `text` without grouping commas; `valueAtFocus` the plain quantity shown when the cell was
    // entered. An empty text keeps the line. A new quantity re-prices the line at the quote's
    // format (without product the unit price stays) and drops its own level and the hand mark.
    [[nodiscard]] static std::optional<QuoteSingleProductModel>
    applyQuantity(const QuoteSingleProductModel &line, const QString &text, const QString &valueAtFocus,
                  const std::optional<ProductLocalModelV2> &product, const QuoteBulkPricing &pricing);
    // `text` without the currency symbol and commas; a negative price is refused (none). "N/A"
    // clears the price; empty re-prices at
    // the line's level keeping the hand mark; a price 0.01 or more away from `valueAtFocus`
    // (both at two decimals) marks the line hand-priced and drops its own level.
    [[nodiscard]] static std::optional<QuoteSingleProductModel>
    applyUnitPrice(const QuoteSingleProductModel &line, const QString &text, const QString &valueAtFocus,
                   const std::optional<ProductLocalModelV2> &product, const QuoteBulkPricing &pricing);
    // `text` without commas; empty counts 0, "N/A" clears the discount. The unit price follows
    // from the list price (kept without one); a changed discount marks the line hand-priced.
    [[nodiscard]] static std::optional<QuoteSingleProductModel>
    applyDiscount(const QuoteSingleProductModel &line, const QString &text, const QString &lastDiscountText);

    // The number a cell's text reads as (surrounding blanks allowed); none otherwise.
    [[nodiscard]] static std::optional<double> readNumber(const QString &text);
    [[nodiscard]] static double roundedToCents(double value);
};
