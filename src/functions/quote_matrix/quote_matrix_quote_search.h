#pragma once

#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"
#include "functions/folded_search_texts.h"

#include <QString>

// The texts a quote row shows and the search of the Quotes tab.
namespace QuoteMatrixQuoteSearch {

// The currency symbol of the quote's currency: "$" for USD and for an unknown one, none for AED.
[[nodiscard]] QString currencySymbol(const std::optional<QString> &currency);
// The total quantity trimmed, read as a number and written as a grouped whole number; "–" when
// missing, blank or not a number.
[[nodiscard]] QString quantityText(const std::optional<QString> &totalQuantity);
// An amount fixed to two decimals and written with the decimals the app keeps for it; none when
// missing, blank or not a number.
[[nodiscard]] std::optional<QString> amountText(const std::optional<QString> &amount);
// The symbol and the amount, or "–".
[[nodiscard]] QString totalText(const QuoteMatrixQuoteRemoteModel &quote);
// The quote date, else the creation date, as "MMM dd, yyyy" (English); "–" when neither.
[[nodiscard]] QString dateText(const QuoteMatrixQuoteRemoteModel &quote);

// Whether one quote matches a search (the query trimmed): the customer's name, the discount
// title unless it is the default one, both e-mail fields, the quote number, the country and the
// maker's name by word start; the customer's account manager's name, e-mail, WhatsApp and mobile
// letter for letter; the total by its amount text when the query reads as a number.
[[nodiscard]] bool matches(const QuoteMatrixQuoteRemoteModel &quote, const QString &query);

// The same search over texts folded once per quote (searchTexts) and the query's amount form
// when it reads as a number (amountSearchQuery).
[[nodiscard]] FoldedSearchTexts searchTexts(const QuoteMatrixQuoteRemoteModel &quote);
[[nodiscard]] std::optional<QString> amountSearchQuery(const QString &query);

// The text the rows highlight for a search: the query trimmed, and a number formatted as the
// totals are ("1234.5" marks "1,234.5").
[[nodiscard]] QString highlightQuery(const QString &query);

} // namespace QuoteMatrixQuoteSearch
