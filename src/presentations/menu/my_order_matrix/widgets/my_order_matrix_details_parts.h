#pragma once

#include "data/models/remote/order_matrix/order_matrix_status_wire.h"

#include <QString>

class QLabel;
class QVBoxLayout;
class QWidget;

// The small pieces the tabs of the order details overlay share.
namespace MyOrderMatrixDetailsParts {

// A muted section title ("Products", "Address") with 30 of space above it and 10 under it.
void addSectionTitle(QVBoxLayout *column, const QString &title);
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
