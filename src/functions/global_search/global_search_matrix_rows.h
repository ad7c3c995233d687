#pragma once

#include "data/models/remote/my_order_matrix/my_order_matrix_order_remote_model.h"
#include "data/models/remote/order_matrix/order_matrix_order_details_remote_model.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

#include <QList>
#include <QString>

#include <optional>

// One order or quote as the app-wide search shows and matches it: the texts of its row, formed
// once, and the search copies of every field it is found by, folded once when the list loads,
// so a keystroke only scans folded texts.
struct GlobalSearchMatrixRow {
    QString key;     // the order id, or the quote number
    QString title;   // company or customer name, "–" without one
    QString amount;  // the currency's symbol and the formatted total
    QString country; // "–" without one
    std::optional<QString> countryName;
    QString manager; // the account manager's name, empty (orders) or "–" (quotes) without one
    QString date;    // "MMM dd, yyyy", empty without a date
    // The fields found by word start (lower case, no accents, trimmed), missing ones left out.
    QList<QString> folded;
    // The total in its formatted form ("12,500"), folded; empty when the amount is not tested.
    QString foldedTotal;
};

// A query as the matrix rows test it.
struct GlobalSearchMatrixQuery {
    QString folded;
    // The query formatted as totals are, when it reads as a number; else empty.
    QString foldedAmount;
};

namespace GlobalSearchMatrixRows {

// The discount title that is the quotes' default one and never matches: "Special Discount"
// (exact, case-sensitive; the orders' default is OrderWordFields::defaultDiscountTitle).
inline constexpr auto defaultQuoteDiscountTitle = "Special Discount";

// Order rows: company name, discount title, country, e-mails To and CC, remark, billing address,
// the total, the order number and the account manager's name (looked up by the caller).
[[nodiscard]] GlobalSearchMatrixRow ofOrder(const OrderMatrixOrderDetailsRemoteModel &order,
                                            const QString &managerName);
[[nodiscard]] GlobalSearchMatrixRow ofMyOrder(const MyOrderMatrixOrderDetailsRemoteModel &order,
                                              const QString &managerName);
// Quote rows: customer name, discount title, both e-mails, quote number, country, the total and
// the quote's own account manager's name.
[[nodiscard]] GlobalSearchMatrixRow ofQuote(const QuoteMatrixQuoteRemoteModel &quote);

[[nodiscard]] GlobalSearchMatrixQuery query(const QString &text);
// Whether any folded field starts a word with the query, or the query is a number whose
// formatted form starts a word of the formatted total.
[[nodiscard]] bool matches(const GlobalSearchMatrixRow &row, const GlobalSearchMatrixQuery &query);

// The symbol and the total formatted with the decimals it needs ("12500.00" gives "$12,500").
[[nodiscard]] QString amountText(const std::optional<QString> &currency, const QString &total);

} // namespace GlobalSearchMatrixRows
