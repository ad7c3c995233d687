#pragma once

#include "data/models/entities/quote_tool/quote_entity.h"
#include "data/models/entities/quote_tool/quote_single_product_model.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <optional>
#include <stdexcept>

// A saved quote that cannot be reopened: a line's number or the discount does not read. The
// message names the text that does not read.
class QuoteMatrixImportError final : public std::runtime_error {
public:
    explicit QuoteMatrixImportError(const QString &message) : std::runtime_error(message.toStdString()) {}
    [[nodiscard]] QString message() const { return QString::fromStdString(what()); }
};

// The catalog price of a line at a level (none: the working quote's current format), or none
// when the product is not in the catalog (never hand-priced) or not priced.
struct QuoteMatrixLinePricing {
    std::function<bool(const QString &modelId)> inCatalog;
    std::function<std::optional<double>(const QString &modelId, const std::optional<ProductPriceFormatEnum> &level,
                                        qint64 quantity)>
        catalogPrice;
};

// The pure steps of reopening a saved quote in the quote tool.
namespace QuoteMatrixQuoteImport {

// Present, not empty and not exactly "0".
[[nodiscard]] bool boolValue(const std::optional<QString> &text);

// The saved quote's values as a working quote's record, its customer, sender branch and lines
// left empty. Picks from the quote tool's fixed lists (first entries when nothing matches), the
// tax by its short label (VAT otherwise), the discount read strictly (an empty or missing text is
// no discount), the shipping leniently, and the dates (quote date, else creation, else `now`).
// Throws QuoteMatrixImportError for a discount that is not a number.
[[nodiscard]] QuoteEntity readParts(const QuoteMatrixQuoteRemoteModel &quote, const QDateTime &now);

// The quote's lines in order. Quantity, prices and discount read strictly ("0" when missing);
// a line is hand-priced when its unit price and the catalog price differ by a whole cent or
// more (a missing catalog price counts as 0). Throws QuoteMatrixImportError naming a text that
// does not read.
[[nodiscard]] QList<QuoteSingleProductModel> readLines(const QuoteMatrixQuoteRemoteModel &quote,
                                                       const QuoteMatrixLinePricing &pricing);

} // namespace QuoteMatrixQuoteImport
