#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_details_remote_model.h"
#include "functions/folded_search_texts.h"

#include <QList>
#include <QPair>
#include <QString>

// The texts an order row shows and the search of the Orders tab.
namespace OrderMatrixOrderSearch {

// The account manager's name for an id in the (id, name) list; none when it has no entry.
[[nodiscard]] std::optional<QString> managerName(const QList<QPair<QString, QString>> &managers, const QString &id);
// The total quantity trimmed, read as a number, rounded to a whole number and grouped as a
// quantity ("#,##,##0"); "–" when blank or not a number.
[[nodiscard]] QString quantityText(const QString &totalQuantity);
// The currency symbol and the grand total with the decimals the app keeps for it; "–" when the
// total is not a number.
[[nodiscard]] QString amountText(const OrderMatrixOrderDetailsRemoteModel &order);
// The query as the amount is written, when it reads as a number; else the query as it stands.
[[nodiscard]] QString amountQuery(const QString &query);
// The creation date as "MMM dd, yyyy" (English).
[[nodiscard]] QString dateText(const OrderMatrixOrderDetailsRemoteModel &order);

// Whether one order matches a search (the query trimmed), every text by word start: company,
// discount title unless it is exactly "discount", country, both e-mail fields, remark, billing
// address, the grand total by its amount text when the query reads as a number, the order
// number and the account manager's name of `managers`.
[[nodiscard]] bool matches(const OrderMatrixOrderDetailsRemoteModel &order, const QString &query,
                           const QList<QPair<QString, QString>> &managers);

// The same search over texts folded once per order: the order's texts (searchTexts; its account
// manager's id as the tag), the query's amount form when it reads as a number
// (amountSearchQuery), and the ids whose account manager's name matches the query
// (matchingManagers).
[[nodiscard]] FoldedSearchTexts searchTexts(const OrderMatrixOrderDetailsRemoteModel &order);
[[nodiscard]] std::optional<QString> amountSearchQuery(const QString &query);
[[nodiscard]] QList<QString> matchingManagers(const QList<QPair<QString, QString>> &managers, const QString &query);

} // namespace OrderMatrixOrderSearch
