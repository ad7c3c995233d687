#pragma once

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"

#include <QColor>
#include <QString>
#include <QWidget>

#include <optional>

class QHBoxLayout;
class QLabel;
class QVBoxLayout;

// The pieces the order and shipment tiles of the customer orders panel share: captions and
// values, a caption over its value, the cells of the lines tables, the manager's contact card
// and the drill-down from a tile.
namespace CustomerOrderTileParts {

[[nodiscard]] QLabel *label(const QString &text, const QColor &color, int weight, qreal size, QWidget *parent);
// The text of a lines-table cell: centred, shrunk to fit its cell rather than widening the table.
[[nodiscard]] QLabel *cellText(const QString &text, const QColor &color, int weight, qreal size, QWidget *parent);
// Muted 14 captions, 15 values.
[[nodiscard]] QLabel *caption(const QString &text, QWidget *parent);
[[nodiscard]] QLabel *value(const QString &text, QWidget *parent);
[[nodiscard]] QWidget *pair(const QString &caption, const QString &value, QWidget *parent);
// A row of captions over their values, sharing the width; returns caption, value of each.
QStringList addPairsRow(QVBoxLayout *column, const QList<QPair<QString, QString>> &pairs, QWidget *parent);
// A caption with the account manager's person icon after it, at the row's start.
[[nodiscard]] QHBoxLayout *managerCaption(const QString &text, QWidget *parent);
// A document's own discount title (trimmed), else "Discount".
[[nodiscard]] QString discountCaption(const std::optional<QString> &title);
// A cell of a lines table around `content`: thin borders, an optional fill.
[[nodiscard]] QWidget *lineCell(QWidget *content, const QColor &fill, QWidget *parent);
// The heading fill and the fill of the n-th line (every second one).
[[nodiscard]] QColor headingFill();
[[nodiscard]] QColor lineFill(int line);
// The manager's e-mail, mobile and WhatsApp entries that have text, in that order, on a card 360
// wide over the window; none of them gives an empty card.
[[nodiscard]] QWidget *managerCard(const OrderMatrixAMRemoteModel &manager, QWidget *window);
// The order analysis of an entry chosen in a tile, as a new drill-down.
void drillDown(const QString &id, const QString &name, const QString &type);

} // namespace CustomerOrderTileParts
