#pragma once

#include "presentations/menu/quote_matrix/quote_order_matrix_row_painting.h"
#include "presentations/menu/quote_matrix/quote_order_matrix_row_delegate.h"

#include <array>

// What the Quotes tab's rows are painted by.
struct QuoteMatrixQuoteRowLayout {
    bool wide = false;
    bool showStatus = false;
    bool presentationMode = false;
    // Right-to-left: the columns run from the right edge.
    bool rightToLeft = false;
};

// Paints the Quotes tab's rows over QuoteMatrixQuotesListModel: section headers (the bucket's
// dates and the column captions), quote rows with the search marked and placeholder rows.
class QuoteMatrixQuoteRowDelegate final : public QuoteOrderMatrixRowDelegate<QuoteMatrixQuoteRowLayout> {
    Q_OBJECT
public:
    enum Column { serial, company, country, manager, status, quantity, total, date, columnCount };
    using Columns = QuoteOrderMatrixRowPainting::Columns;

    using QuoteOrderMatrixRowDelegate::QuoteOrderMatrixRowDelegate;

    // The page's search as the rows mark it in their texts (empty: nothing marked).
    void setSearchText(const QString &text);
    [[nodiscard]] QString searchText() const { return m_searchText; }

    // The cells of a row of that rectangle; hidden columns get an empty rectangle.
    [[nodiscard]] static Columns columns(const QRectF &row, const Layout &layout);

protected:
    [[nodiscard]] QList<QRectF> cellsOf(const QRectF &row) const override;
    [[nodiscard]] QList<Caption> captions() const override;
    [[nodiscard]] int firstLoaderColumn() const override { return company; }
    [[nodiscard]] qreal dateDashSize() const override { return 15; }
    void paintRecord(QPainter *painter, const QList<QRectF> &cells, int row, const ListPageRows &rows) const override;
    // The country's name over its cell, where the cell does not show it whole.
    [[nodiscard]] QString recordToolTip(const QList<QRectF> &cells, int row, const ListPageRows &rows,
                                        const QPointF &pos) const override;

private:
    QString m_searchText;
};
