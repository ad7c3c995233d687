#pragma once

#include "data/models/remote/order_matrix/order_matrix_status_wire.h"

#include <QString>

#include <optional>

class MyOrderMatrixDetailsTableWidget;
class QLabel;
class QVBoxLayout;
class QWidget;

// The small pieces the tabs of the order details overlay share.
namespace MyOrderMatrixDetailsParts {

// A muted section title ("Products", "Address") with 30 of space above it and 10 under it.
void addSectionTitle(QVBoxLayout *column, const QString &title);
// The "Extras & Total" section under its title: the discount, the VAT under `vatCaption`, the
// shipment and the grand total (bolder), each after the currency `symbol`; returns its table.
MyOrderMatrixDetailsTableWidget *addTotals(QVBoxLayout *column, QWidget *body, const QString &vatCaption,
                                           const QString &symbol, const std::optional<QString> &discount,
                                           const std::optional<QString> &vatAmount,
                                           const std::optional<QString> &shipping,
                                           const std::optional<QString> &grandTotal);
// The "Address" section under its title: the billing address and the remarks; returns its table.
MyOrderMatrixDetailsTableWidget *addAddress(QVBoxLayout *column, QWidget *body,
                                            const std::optional<QString> &billingAddress,
                                            const std::optional<QString> &remark);
// Fills the widget (a scroll area's viewport) with the panel's background colour.
void paintPanelBackground(QWidget *widget);
// "–" for an absent or empty text.
[[nodiscard]] QString orDash(const std::optional<QString> &text);
// The line status's glyph (one for open, another for partial and completed) in its colour, with
// its name as the tooltip.
[[nodiscard]] QWidget *productStatusIcon(OrderProductStatusEnum status);
// "Open", "Partial", "Completed".
[[nodiscard]] QString productStatusTooltip(OrderProductStatusEnum status);
// The country's flag from the countries list held, a shimmer while it loads (the flag or the
// grey box once it has), a grey box when there is no list or no exact match.
[[nodiscard]] QWidget *countryFlag(const std::optional<QString> &country);

} // namespace MyOrderMatrixDetailsParts
