#pragma once

#include <QList>
#include <QStyledItemDelegate>

class QuoteOrderMatrixRowsModelBase;

// What the quote and the order lists' delegates share over a QuoteOrderMatrixRowsModel: the
// section header (the bucket's dates, the column captions, the divider; also painted pinned),
// the placeholder rows, the tint of the row whose menu is open and the rows' heights. A list
// paints its records itself. No widget per row.
class QuoteOrderMatrixRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // The row under the pointer and whether its menu is open (tinted).
    void setHoveredRow(int row, bool menuOpen)
    {
        m_hoveredRow = row;
        m_menuOpen = menuOpen;
    }
    void paintHeader(QPainter *painter, const QRectF &rect, int row, const QAbstractItemModel *model) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const final;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const final;

protected:
    struct Caption {
        QString text;
        Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
    };

    // The cells of a row of that rectangle, in column order; hidden ones empty.
    [[nodiscard]] virtual QList<QRectF> cellsOf(const QRectF &row) const = 0;
    // One caption a column.
    [[nodiscard]] virtual QList<Caption> captions() const = 0;
    // The first column that gets a placeholder bar.
    [[nodiscard]] virtual int firstLoaderColumn() const = 0;
    // The size of the dash between a range's two dates.
    [[nodiscard]] virtual qreal dateDashSize() const = 0;
    // A record row of those cells (the tint and the divider are painted around it).
    virtual void paintRecord(QPainter *painter, const QList<QRectF> &cells, int row,
                             const QuoteOrderMatrixRowsModelBase &rows) const = 0;

private:
    int m_hoveredRow = -1;
    bool m_menuOpen = false;
};
