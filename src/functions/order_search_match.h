#pragma once

#include "data/models/remote/my_order_matrix/my_order_matrix_order_remote_model.h"
#include "data/models/remote/order_matrix/order_matrix_order_details_remote_model.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// The search rule the order matrix and the partner's own orders share.
namespace OrderSearchMatch {

using Managers = QList<QPair<QString, QString>>;
// How a list reads the account manager's name of an id.
using ManagerName = std::optional<QString> (*)(const Managers &managers, const QString &id);

// Whether one order matches the query (trimmed), the first hit winning: its word fields
// (OrderWordFields) by word start; the grand total as an amount when it is not empty and the
// query reads as a number; the order number; the account manager's name as `managerName` reads it.
[[nodiscard]] bool matches(const OrderMatrixOrderDetailsRemoteModel &order, const QString &query,
                           const Managers &managers, ManagerName managerName);
[[nodiscard]] bool matches(const MyOrderMatrixOrderDetailsRemoteModel &order, const QString &query,
                           const Managers &managers, ManagerName managerName);

} // namespace OrderSearchMatch
