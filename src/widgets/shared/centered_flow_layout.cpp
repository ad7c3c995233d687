/*
 * Wraps items into rows and places each row by the chosen alignment. One routine serves both
 * measuring and placing, so the height reported for a width matches the layout made at that width.
 */
#include "centered_flow_layout.h"

#include <QStyle>
#include <QWidget>

CenteredFlowLayout::CenteredFlowLayout(int spacingInRow, int spacingBetweenRows, QWidget *parent)
    : QLayout(parent), m_inRow(spacingInRow), m_betweenRows(spacingBetweenRows)
{
    setContentsMargins(0, 0, 0, 0);
}

CenteredFlowLayout::~CenteredFlowLayout()
{
    // The layout owns its items; takeAt returns null once the list is empty, which ends the loop.
    while (QLayoutItem *item = takeAt(0))
        delete item;
}

void CenteredFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *CenteredFlowLayout::takeAt(int index)
{
    return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr;
}

int CenteredFlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize CenteredFlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize CenteredFlowLayout::minimumSize() const
{
    // The widest and the tallest minimum among the items, enough for one item per row; the height
    // of wrapped rows comes from heightForWidth.
    QSize size;
    for (const auto *item : m_items)
        size = size.expandedTo(item->minimumSize());
    return size;
}

void CenteredFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int CenteredFlowLayout::arrange(const QRect &rect, bool apply) const
{
    // Break into rows first, then centre each row.
    QList<QList<QLayoutItem *>> rows;
    int rowWidth = 0;
    for (auto *item : m_items) {
        // Hidden widgets' items take neither a place nor a gap.
        if (item->isEmpty())
            continue;
        const int w = item->sizeHint().width();
        // With gap 10 and width 100, three items 40 wide break as 90 and 40, since 90 + 10 + 40 is
        // too much. An item wider than the rectangle still gets placed, as the first item never
        // needs to fit.
        if (rows.isEmpty() || (rowWidth > 0 && rowWidth + m_inRow + w > rect.width())) {
            rows.append(QList<QLayoutItem *>());
            rowWidth = 0;
        }
        rowWidth += (rows.last().isEmpty() ? 0 : m_inRow) + w;
        rows.last().append(item);
    }
    int y = rect.y();
    for (const auto &row : rows) {
        int width = 0;
        int height = 0;
        for (const auto *item : row) {
            width += item->sizeHint().width();
            height = std::max(height, item->hasHeightForWidth() ? item->heightForWidth(item->sizeHint().width())
                                                                : item->sizeHint().height());
        }
        width += m_inRow * int(row.size() - 1);
        const bool leading = m_rowAlignment & Qt::AlignLeading;
        // The row of 90 starts at 5; a row too wide starts at the edge instead of before it.
        int x = rect.x() + (leading ? 0 : std::max(0, (rect.width() - width) / 2));
        // A row reads from its language's start edge, centred or not.
        const Qt::LayoutDirection direction = parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
        for (auto *item : row) {
            const int w = std::min(item->sizeHint().width(), rect.width());
            // Positions are counted from the left, then mirrored within the rectangle for right to
            // left: x 5, width 40 in 100 becomes 55.
            if (apply)
                item->setGeometry(QStyle::visualRect(direction, rect, QRect(x, y, w, height)));
            x += w + m_inRow;
        }
        y += height + m_betweenRows;
    }
    // Takes off the gap added after the last row: two rows 20 high with gap 8 give 56 - 8 = 48.
    return rows.isEmpty() ? 0 : y - m_betweenRows - rect.y();
}
