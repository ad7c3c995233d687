#pragma once

#include "constants/app_text_style.h"
#include "controllers/list_page/list_page_source.h"

#include <QList>
#include <QStyledItemDelegate>

class ListPageRows;

// What every list page's delegate shares over a ListPageRowsModel: the group head (the bucket's
// span, the column captions with the sort shown, the divider; also painted pinned), the
// placeholder rows, the Retry row under a paged list, the tint of the row whose menu is open and
// the rows' heights. A configuration paints its records itself. No widget per row: only the
// rows in view are ever painted.
class ListPageRowDelegate : public QStyledItemDelegate {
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
    // The caption of the Retry row.
    void setRetryCaption(const QString &caption) { m_retryCaption = caption; }
    // The sort the header shows.
    void setSort(const ListPageSort &sort) { m_sort = sort; }
    // The sort key of the caption at `pos` in the head of row `row` painted in `rect`; empty where
    // no sortable caption is.
    [[nodiscard]] QString sortKeyAt(const QRectF &rect, int row, const ListPageRows &rows, const QPointF &pos) const;
    // The whole caption at `pos` in the head of row `row` painted in `rect`, where its column
    // cuts it short; empty elsewhere.
    [[nodiscard]] QString captionToolTip(const QRectF &rect, int row, const ListPageRows &rows,
                                         const QPointF &pos) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const final;
    // A record row's tooltip where the configuration gives one (recordToolTip), a head's where
    // it cuts a caption short; else none.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const final;

protected:
    struct Caption {
        QString text{};
        Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
        // The key a click on the caption sorts by; empty: not sortable.
        QString sortKey{};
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
                             const ListPageRows &rows) const = 0;
    // The tooltip of record row `row`, painted in those cells, at `pos`; empty for none.
    [[nodiscard]] virtual QString recordToolTip(const QList<QRectF> &cells, int row, const ListPageRows &rows,
                                                const QPointF &pos) const
    {
        Q_UNUSED(cells);
        Q_UNUSED(row);
        Q_UNUSED(rows);
        Q_UNUSED(pos);
        return {};
    }
    // A placeholder row: bars in the cells from firstLoaderColumn().
    virtual void paintLoader(QPainter *painter, const QRectF &rect) const;
    // The Retry row under a paged list: its caption.
    virtual void paintRetry(QPainter *painter, const QRectF &rect) const;
    // The thin line under a record, placeholder or Retry row.
    virtual void paintDivider(QPainter *painter, const QRectF &rect) const;
    // The height of a record, placeholder or Retry row.
    [[nodiscard]] virtual int rowHeight() const;

private:
    // The captions' text style.
    [[nodiscard]] static AppTextStyle captionStyle();
    // The line of the column captions in a head of that rectangle.
    [[nodiscard]] QRectF captionLine(const QRectF &rect, int row, const ListPageRows &rows) const;

    QString m_retryCaption;
    ListPageSort m_sort;
    int m_hoveredRow = -1;
    bool m_menuOpen = false;
};
