#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// A customer's orders product by product, for the Logs tab of the customer orders panel.
namespace CustomerProductLogs {

// One time a product was ordered.
struct OrderEntry {
    std::optional<QString> currency;
    std::optional<QDateTime> orderDate;
    OrderMatrixOrderProductRemoteModel product;
};

// Every time one product code was ordered, and the model id of the last line met.
struct OrderGroup {
    QList<OrderEntry> data;
    std::optional<QString> modelId;
};

// Product codes with their groups, in display order.
using OrderLogs = QList<QPair<QString, OrderGroup>>;

// Groups the orders' lines by product code. The codes the catalog carries come first, in the
// catalog's order (its part codes, in priority order, as `catalogPartCodes`); the others follow
// in the order first met. Each group runs newest first, undated entries last, equal dates in the
// order met. A pure function of copies: it runs in a worker.
[[nodiscard]] OrderLogs evalProducts(const QList<OrderMatrixOrderRemoteModel> &orders, const QStringList &catalogPartCodes);

// The rows of one entry as the tile writes them: quantity, unit price, date ("–" when missing).
[[nodiscard]] QStringList entryTexts(const OrderEntry &entry);

} // namespace CustomerProductLogs
