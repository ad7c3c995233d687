#pragma once

#include "presentations/menu/quote_matrix/quote_order_matrix_row_painting.h"
#include "presentations/menu/quote_matrix/quote_order_matrix_row_delegate.h"

#include <array>

// What the Orders tab's rows are painted by.
struct OrderMatrixOrderTileLayout {
    bool wide = false;
    bool presentationMode = false;
    bool rightToLeft = false;
    // The search text without accents, trimmed.
    QString query;
    // The account managers' names by id.
    QList<QPair<QString, QString>> managers;
};

// Paints the Orders tab's rows over OrderMatrixOrdersListModel: section headers (the bucket's
// dates and the column captions), order rows with the search marked, and placeholder rows.
class OrderMatrixOrderTileDelegate final : public QuoteOrderMatrixRowDelegate<OrderMatrixOrderTileLayout> {
    Q_OBJECT
public:
    enum Column { serial, company, country, manager, status, quantity, amount, date, columnCount };
    using Columns = QuoteOrderMatrixRowPainting::Columns;

    // Company 7 shares when wide (5 otherwise), country 5 shares when wide (80 otherwise), AM 4,
    // and outside presentation mode status 4, quantity 2, amount 3; "#" 60 and the date 107.5.
    [[nodiscard]] static Columns columns(const QRectF &row, const Layout &layout);

protected:
    [[nodiscard]] QList<QRectF> cellsOf(const QRectF &row) const override;
    [[nodiscard]] QList<Caption> captions() const override;
    [[nodiscard]] int firstLoaderColumn() const override { return serial; }
    [[nodiscard]] qreal dateDashSize() const override { return 14; }
    void paintRecord(QPainter *painter, const QList<QRectF> &cells, int row, const ListPageRows &rows) const override;
    // The country's name over its cell, where the cell does not show it whole.
    [[nodiscard]] QString recordToolTip(const QList<QRectF> &cells, int row, const ListPageRows &rows,
                                        const QPointF &pos) const override;
};
