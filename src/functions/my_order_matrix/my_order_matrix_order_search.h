#pragma once

#include "data/models/remote/my_order_matrix/my_order_matrix_order_remote_model.h"

#include <QList>
#include <QPair>
#include <QString>

// The texts the partner's order rows and details show, and the search of its order list.
namespace MyOrderMatrixOrderSearch {

// The price prefix of the order's currency: "$" (also for an unknown or missing one), none for
// AED, "¥", "₹".
[[nodiscard]] QString currencySymbol(const QString &currency);
// An amount written with exactly two decimals, shown with the decimals the app keeps for that
// text and grouped with ","; an empty or unreadable text counts as 0.
[[nodiscard]] QString amountText(const std::optional<QString> &amount);
// The symbol directly followed by the amount ("$1,234.5"; a bare number in AED).
[[nodiscard]] QString priceText(const QString &currency, const std::optional<QString> &amount);
// A quantity text as a whole number ("#,##,##0"); an empty text counts as 0, a fraction is cut.
[[nodiscard]] int quantityValue(const QString &quantity);
[[nodiscard]] QString quantityText(int quantity);
// "MMM dd, yyyy" (English).
[[nodiscard]] QString dateText(const QDateTime &at);
// The account manager's name for an id; none when the list has no entry for it or a blank name.
[[nodiscard]] std::optional<QString> managerName(const QList<QPair<QString, QString>> &managers, const QString &id);
// The query as amounts are written when it reads as a number (an integer or a decimal); else
// the query as it stands.
[[nodiscard]] QString amountQuery(const QString &query);

// Whether one order matches the query (trimmed), the first hit winning: company, discount title
// (unless it is exactly "discount"), country, both e-mail fields, remark and billing address by
// word start; the grand total as an amount when it is not empty and the query reads as a number;
// the order number; the account manager's name.
[[nodiscard]] bool matches(const MyOrderMatrixOrderDetailsRemoteModel &order, const QString &query,
                           const QList<QPair<QString, QString>> &managers);

} // namespace MyOrderMatrixOrderSearch
