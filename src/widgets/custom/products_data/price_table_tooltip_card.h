#pragma once

#include "price_table_cells.h"

#include <QFrame>

// The card a stock figure of the price table shows while hovered: the stock colour's meaning,
// the allocated and available quantities of an open order, or the arrival dates, one per line
// (at most 300 wide). Shown as a tooltip window without the focus.
class PriceTableTooltipCard final : public QFrame {
    Q_OBJECT
public:
    static constexpr int maxWidth = 300;

    // None when the cell has nothing to tell.
    [[nodiscard]] static PriceTableTooltipCard *create(const PriceTableStockCell &cell, QWidget *parent = nullptr);
    [[nodiscard]] QStringList lines() const { return m_lines; }

private:
    explicit PriceTableTooltipCard(const PriceTableStockCell &cell, QWidget *parent);
    QStringList m_lines;
};
