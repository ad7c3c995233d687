#pragma once

#include "data/models/entities/products_catalog_map.h"
#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// A customer's orders or quotes product by product, for the Logs tabs of the customer panels.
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

// One time a product was quoted.
struct QuoteEntry {
    std::optional<QString> currency;
    QuoteMatrixQuoteProductRemoteModel product;
    std::optional<QDateTime> quoteDate;
};

// Every time one product code was quoted, and the model id of the last line met.
struct QuoteGroup {
    QList<QuoteEntry> data;
    QString modelId;
};

using QuoteLogs = QList<QPair<QString, QuoteGroup>>;

// What the grouping needs of one catalog product, copied out of the catalog: its part code and
// its priority ("0" when it has none).
struct CatalogPriority {
    QString partcode;
    QString priority;
};
// The part codes and priorities of the catalog's products, in its own order.
[[nodiscard]] QList<CatalogPriority> catalogPriorities(const ProductsCatalogMap &catalog);

// Groups the orders' lines by product code. The codes the catalog carries come first, in the
// catalog's priority order (equal priorities in catalog order); the others follow in the order
// first met. Each group runs newest first, undated entries last, equal dates in the order met. A
// pure function of copies: it runs in a worker.
[[nodiscard]] OrderLogs evalProducts(const QList<OrderMatrixOrderRemoteModel> &orders,
                                     const QList<CatalogPriority> &catalog);
// The same for quotes' lines, except that a code the catalog does not carry is left out, and a
// quote without a line list gives nothing.
[[nodiscard]] QuoteLogs evalQuoteProducts(const QList<QuoteMatrixQuoteRemoteModel> &quotes,
                                          const QList<CatalogPriority> &catalog);

// The rows of one entry as the tile writes them ("–" when missing): quantity, unit price, date;
// for a quote quantity, list price, discount, unit price, date.
[[nodiscard]] QStringList entryTexts(const OrderEntry &entry);
[[nodiscard]] QStringList entryTexts(const QuoteEntry &entry);

// One column of a log tile: its heading and its share of the width (none: the fixed "#" column).
struct Column {
    QString heading;
    int flex = 0;
};
[[nodiscard]] QList<Column> orderColumns();
[[nodiscard]] QList<Column> quoteColumns();

// What one tile shows: the code, the key of its open state, and its rows' texts newest first.
struct Tile {
    QString code;
    QString expandKey;
    QList<QStringList> rows;
};
// Orders' tiles keep their open state by code, quotes' by model id.
[[nodiscard]] QList<Tile> tiles(const OrderLogs &logs);
[[nodiscard]] QList<Tile> tiles(const QuoteLogs &logs);

} // namespace CustomerProductLogs
