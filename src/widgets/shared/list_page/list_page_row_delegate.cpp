/*
 * Paints, measures and answers hovers for the rows of a list page, choosing what to do by the kind
 * the model gives each row. Painting, click lookup and tooltips all take their rectangles from
 * cellsOf, and for heads from captionLine first, so a pointer position is tested against the same
 * geometry that was drawn. The sort, hovered row and retry caption are plain state read at the
 * next paint; setting them does not repaint anything here.
 */
#include "list_page_row_delegate.h"

#include "list_page_row_painting.h"
#include "list_page_rows_model.h"

#include "constants/app_styles.h"
#include "constants/app_type_scale.h"
#include "widgets/base/highlighted_text_painter.h"
#include "widgets/base/plain_label.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

namespace {

constexpr qreal kListSortArrowSize = 14;
constexpr qreal kListSortArrowGap = 4;

} // namespace

// A head with a date range keeps its top 36 pixels for the dates. A head at top 100 and 68 high
// therefore has its captions from 136 to 168; without a range the captions take the whole
// rectangle.
QRectF ListPageRowDelegate::captionLine(const QRectF &rect, int row, const ListPageRows &rows) const
{
    QRectF line = rect;
    if (rows.rangeOf(row))
        line.setTop(rect.top() + ListPageRowPainting::dateCaptionHeight);
    return line;
}

// Checks only that the row exists, not that it is a head, and leaves the painter's state to the
// caller: paint() wraps the call in save and restore.
void ListPageRowDelegate::paintHeader(QPainter *painter, const QRectF &rect, int row,
                                      const QAbstractItemModel *model) const
{
    const auto *rows = dynamic_cast<const ListPageRows *>(model);
    if (!rows || row < 0 || row >= rows->rowCount())
        return;
    const AppColors &colors = styles().colors();
    // Filled before anything else, because a pinned head lies over the list's rows and they would
    // show between the captions.
    painter->fillRect(rect, colors.backgroundColor);
    if (const std::optional<DateRange> range = rows->rangeOf(row)) {
        const qreal indent = ListPageRowPainting::rowIndent;
        const QRectF line(rect.left() + indent, rect.top(), rect.width() - 2 * indent,
                          ListPageRowPainting::dateCaptionHeight);
        ListPageRowPainting::paintDateCaption(painter, line, *range, dateDashSize());
    }
    const QList<QRectF> cells = cellsOf(captionLine(rect, row, *rows));
    const QList<Caption> texts = captions();
    const AppTextStyle style = captionStyle();
    // Cells and captions come from two separate overrides, so the loop stops at the shorter list.
    for (int c = 0; c < cells.size() && c < texts.size(); ++c) {
        paintHighlightedText(painter, cells[c], texts[c].text, QString(), style, texts[c].alignment,
                             HighlightedTextDirection::painter);
        // The empty key is ruled out first, so an unsortable caption can't match a sort that has
        // no key. Hidden columns have empty cells and get no arrow.
        if (texts[c].sortKey.isEmpty() || texts[c].sortKey != m_sort.key || cells[c].isEmpty())
            continue;
        const AppIcon &arrow = m_sort.ascending ? styles().icons().arrowUp : styles().icons().arrowDown;
        const qreal text = QFontMetricsF(style.font()).horizontalAdvance(texts[c].text);
        const bool rtl = painter->layoutDirection() == Qt::RightToLeft;
        // The arrow follows the caption's text, 4 pixels on. With text 60 wide, a cell starting at
        // 14 puts it at 78; right to left, a cell ending at 400 puts it at 322, so it ends at 336,
        // 4 short of the text.
        const qreal x = rtl ? cells[c].right() - text - kListSortArrowGap - kListSortArrowSize
                            : cells[c].left() + text + kListSortArrowGap;
        painter->drawPixmap(
            QPointF(x, cells[c].center().y() - kListSortArrowSize / 2),
            arrow.pixmap(int(kListSortArrowSize), colors.mutedTextColor, painter->device()->devicePixelRatioF()));
    }
    ListPageRowPainting::paintRowDivider(painter, rect);
}

// `pos` must be in the same coordinates as `rect`. The empty cells of hidden columns contain no
// point, so they can't be hit.
QString ListPageRowDelegate::sortKeyAt(const QRectF &rect, int row, const ListPageRows &rows, const QPointF &pos) const
{
    if (row < 0 || row >= rows.rowCount() || rows.kindOf(row) != ListPageRows::Kind::header)
        return {};
    const QList<QRectF> cells = cellsOf(captionLine(rect, row, rows));
    const QList<Caption> texts = captions();
    for (int c = 0; c < cells.size() && c < texts.size(); ++c)
        if (!texts[c].sortKey.isEmpty() && cells[c].contains(pos))
            return texts[c].sortKey;
    return {};
}

// Compares the caption's full width with its cell: text 95 wide in a cell of 80 gives the text, in
// a cell of 100 nothing.
QString ListPageRowDelegate::captionToolTip(const QRectF &rect, int row, const ListPageRows &rows,
                                            const QPointF &pos) const
{
    if (row < 0 || row >= rows.rowCount() || rows.kindOf(row) != ListPageRows::Kind::header)
        return {};
    const QList<QRectF> cells = cellsOf(captionLine(rect, row, rows));
    const QList<Caption> texts = captions();
    const QFontMetricsF metrics(captionStyle().font());
    for (int c = 0; c < cells.size() && c < texts.size(); ++c)
        if (cells[c].contains(pos))
            return metrics.horizontalAdvance(texts[c].text) > cells[c].width() ? texts[c].text : QString();
    return {};
}

// Shared by paintHeader and captionToolTip, so the width measured for the tooltip is that of the
// font drawn.
AppTextStyle ListPageRowDelegate::captionStyle()
{
    return AppTextStyle{styles().colors().mutedTextColor, 400, AppTypeScale::bodyLarge};
}

// The base class's paint is never called, so the style draws no selection or focus of its own.
// Rows of another model type stay blank.
void ListPageRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *rows = dynamic_cast<const ListPageRows *>(index.model());
    if (!rows)
        return;
    const QRectF rect = option.rect;
    painter->save();
    switch (rows->kindOf(index.row())) {
    case ListPageRows::Kind::header: paintHeader(painter, rect, index.row(), rows); break;
    case ListPageRows::Kind::loader: paintLoader(painter, rect); break;
    case ListPageRows::Kind::retry:
        paintRetry(painter, rect);
        paintDivider(painter, rect);
        break;
    case ListPageRows::Kind::record:
        // Hovering alone gives no tint; the menu must be open too. The fill comes before the
        // record so that it lies beneath the text.
        if (index.row() == m_hoveredRow && m_menuOpen)
            painter->fillRect(rect, AppColors::withOpacity(styles().colors().mutedTextColor, 0.15));
        paintRecord(painter, cellsOf(rect), index.row(), *rows);
        paintDivider(painter, rect);
        break;
    }
    painter->restore();
}

bool ListPageRowDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    const auto *rows = dynamic_cast<const ListPageRows *>(index.model());
    // Without an event, a view or the expected model, the base class decides.
    if (!event || !view || !rows)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const ListPageRows::Kind kind = rows->kindOf(index.row());
    const QPointF pos(event->pos());
    const QString tip =
        kind == ListPageRows::Kind::record   ? recordToolTip(cellsOf(QRectF(option.rect)), index.row(), *rows, pos)
        : kind == ListPageRows::Kind::header ? captionToolTip(QRectF(option.rect), index.row(), *rows, pos)
                                             : QString();
    // An empty tip also has to hide the tooltip left from the cell the pointer was over before.
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        PlainLabel::showToolTip(event->globalPos(), tip, view);
    // Reported as handled even with no tip, so no other tooltip is looked up for the row.
    return true;
}

QSize ListPageRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *rows = dynamic_cast<const ListPageRows *>(index.model());
    int height = rowHeight();
    // Has to agree with captionLine: a head is 32 high, or 32 + 36 = 68 with a date range. Every
    // other row takes rowHeight().
    if (rows && rows->kindOf(index.row()) == ListPageRows::Kind::header)
        height = ListPageRowPainting::captionRowHeight
                 + (rows->rangeOf(index.row()) ? ListPageRowPainting::dateCaptionHeight : 0);
    return QSize(option.rect.width(), height);
}

// Cells before firstLoaderColumn() stay blank.
void ListPageRowDelegate::paintLoader(QPainter *painter, const QRectF &rect) const
{
    ListPageRowPainting::paintLoaderBars(painter, cellsOf(rect), firstLoaderColumn());
}

// Centred on the whole row, not in a column's cell.
void ListPageRowDelegate::paintRetry(QPainter *painter, const QRectF &rect) const
{
    paintHighlightedText(painter, rect, m_retryCaption, QString(),
                         AppTextStyle{styles().colors().accentColor, 500, AppTypeScale::bodyLarge}, Qt::AlignCenter,
                         HighlightedTextDirection::painter);
}

void ListPageRowDelegate::paintDivider(QPainter *painter, const QRectF &rect) const
{
    ListPageRowPainting::paintRowDivider(painter, rect);
}

int ListPageRowDelegate::rowHeight() const
{
    return ListPageRowPainting::rowHeight;
}
