#pragma once

#include "price_table_cells.h"
#include "price_table_columns.h"

#include "constants/app_text_style.h"
#include "widgets/base/table/vd_table_paint_state.h"

#include <QHash>
#include <QSet>
#include <QStyledItemDelegate>

#include <optional>

class PriceTableModel;

// What the cells of the price table are painted from besides the rows: the table's hover and
// mode, the user's rights and the settings the price and carton cells follow.
struct PriceTablePaintState : VDTablePaintState {
    QHash<ProductDataColumnEnum, PriceTableStockParts> stockParts;
    std::optional<PriceTableChosenColumn> chosenColumn;
    PriceTableLocalCurrency localCurrency;
    double weightFactor = 1.0;
    QSet<QString> favourites;
};

// Paints every cell of the price table; only the rows on screen are painted, and their values
// are read once per row.
class PriceTableDelegate final : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int rowHeight = 46;
    static constexpr int labelRowHeight = 60;
    static constexpr int iconSize = 24;
    // The table's scrollbars, shown at rest: the horizontal one a little thicker; their corners.
    static constexpr int horizontalBarThickness = 14;
    static constexpr int verticalBarThickness = 12;
    static constexpr int barRadius = 10;

    PriceTableDelegate(const PriceTableModel *model, const PriceTablePaintState *state, QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The part-code cell's buttons, backwards from the cell's end: copy, pin, like. The end is
    // the right edge, in right-to-left tables the left one.
    enum class PartCodeButton { like, pin, copy };
    [[nodiscard]] static QRect partCodeButtonRect(const QRect &cell, PartCodeButton button,
                                                  Qt::LayoutDirection direction = Qt::LeftToRight);
    // Which part-code buttons a row shows.
    [[nodiscard]] bool showsPartCodeButton(int row, PartCodeButton button) const;
    // The actions cell shows its button (the row is hovered or its menu is open).
    [[nodiscard]] bool showsActionsButton(int row) const;
    // The row's value style: the table's, orange for hot-selling products.
    [[nodiscard]] AppTextStyle rowStyle(int row) const;
    // The texts a cell shows (tests and tooltips).
    [[nodiscard]] QString cellText(int row, ProductDataColumnEnum column) const;
    [[nodiscard]] PriceTableStockCell stockCell(int row, ProductDataColumnEnum column) const;
    // The whole text of a cell (a label row's title included) that the cell painted in `rect`
    // ends in an ellipsis for want of room; empty when it shows its text whole.
    [[nodiscard]] QString cutText(int row, ProductDataColumnEnum column, const QRect &rect) const;

private:
    // The text a cell of that rectangle shows, or none for cells without one.
    [[nodiscard]] std::optional<QString> shownText(int row, ProductDataColumnEnum column) const;
    // The room, across, the cell painted in `rect` gives its text.
    [[nodiscard]] qreal textRoom(int row, ProductDataColumnEnum column, const QRect &rect) const;
    void paintCell(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void paintDecoration(QPainter *painter, const QRect &rect, const QModelIndex &index) const;
    void paintActions(QPainter *painter, const QRect &rect, int row) const;
    void paintPartCode(QPainter *painter, const QRect &rect, int row) const;
    void paintStock(QPainter *painter, const QRect &rect, const PriceTableStockCell &cell,
                    const AppTextStyle &style) const;
    void paintLabelRow(QPainter *painter, const QRect &rect, const QModelIndex &index) const;

    const PriceTableModel *m_model;
    const PriceTablePaintState *m_state;
};
