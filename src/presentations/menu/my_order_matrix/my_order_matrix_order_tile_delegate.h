#pragma once

#include "presentations/menu/quote_matrix/quote_order_matrix_row_delegate.h"

#include <array>

// What the partner's order rows are painted by.
struct MyOrderMatrixOrderTileLayout {
    bool rightToLeft = false;
    // The search text without accents, trimmed.
    QString query;
    // The account managers' names by id.
    QList<QPair<QString, QString>> managers;
};

// Paints the partner's order rows: position, company, account manager, amount, the status dot
// and the creation date, the search marked in the company, manager, amount and date; the heads
// with the group's dates over the column captions; the placeholder rows. The dot's tooltip names
// the status.
class MyOrderMatrixOrderTileDelegate final : public QuoteOrderMatrixRowDelegate<MyOrderMatrixOrderTileLayout> {
    Q_OBJECT
public:
    enum Column { position, company, manager, amount, status, created, columnCount };
    using Columns = std::array<QRectF, columnCount>;

    // "#" 60, company 7 shares, AM 4, price 3, status 2, created 110, 10 apart.
    [[nodiscard]] static Columns columns(const QRectF &row, bool rightToLeft);
    // The status dot of a row of that rectangle.
    [[nodiscard]] static QRectF statusDot(const QRectF &row, bool rightToLeft);

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

protected:
    [[nodiscard]] QList<QRectF> cellsOf(const QRectF &row) const override;
    [[nodiscard]] QList<Caption> captions() const override;
    [[nodiscard]] int firstLoaderColumn() const override { return position; }
    [[nodiscard]] qreal dateDashSize() const override { return 14; }
    void paintRecord(QPainter *painter, const QList<QRectF> &cells, int row, const ListPageRows &rows) const override;

private:
    // The status dot in the status cell.
    [[nodiscard]] static QRectF dotIn(const QRectF &cell, bool rightToLeft);
};
