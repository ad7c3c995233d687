/*
 * Lays out chips in lines that wrap at the available width. One routine, flow(), serves both
 * measuring and placing, so the height reported for a width agrees with the lines that are drawn.
 */
#include "partner_form_chips_layout.h"

#include <QStyle>
#include <QWidget>

PartnerFormChipsLayout::PartnerFormChipsLayout(int gap, QWidget *parent) : QLayout(parent), m_gap(gap)
{
    setContentsMargins(0, 0, 0, 0);
}

PartnerFormChipsLayout::~PartnerFormChipsLayout()
{
    // The layout owns its items; one handed out by takeAt() has left the list and belongs to the
    // caller.
    qDeleteAll(m_items);
}

void PartnerFormChipsLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
}

QLayoutItem *PartnerFormChipsLayout::takeAt(int index)
{
    // Null past the end is what lets callers empty a layout by taking index 0 repeatedly.
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

int PartnerFormChipsLayout::heightForWidth(int width) const
{
    return flow(QRect(0, 0, width, 0), false);
}

QSize PartnerFormChipsLayout::sizeHint() const
{
    // As wide as all chips on one line; the height follows the width given (heightForWidth).
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        // The gap is added only between chips: widths 40 and 60 with a gap of 8 give 108.
        width += (width > 0 ? m_gap : 0) + item->sizeHint().width();
        height = std::max(height, item->sizeHint().height());
    }
    return {width, height};
}

QSize PartnerFormChipsLayout::minimumSize() const
{
    QSize widest;
    for (const QLayoutItem *item : m_items)
        widest = widest.expandedTo(item->minimumSize());
    return widest;
}

void PartnerFormChipsLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    flow(rect, true);
}

int PartnerFormChipsLayout::flow(const QRect &area, bool place) const
{
    const Qt::LayoutDirection direction = parentWidget() ? parentWidget()->layoutDirection() : Qt::LeftToRight;
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    for (QLayoutItem *item : m_items) {
        if (item->isEmpty())
            continue;
        QSize size = item->sizeHint();
        if (area.width() > 0)
            size.setWidth(std::min(size.width(), area.width())); // a chip wider than the line is cut
        // The first chip of a line never wraps. QRect::right() is one less than the true edge,
        // hence the + 1. At width 100 and gap 8, chips of 40 and 50 end at 98 and fit; a third of
        // 30 would end at 136 and starts a new line.
        if (x > area.x() && x + size.width() > area.right() + 1) {
            x = area.x();
            y += lineHeight + m_gap;
            lineHeight = 0;
        }
        // Positions are computed left to right and mirrored for right-to-left: in a width of 100,
        // 0 to 40 becomes 60 to 100.
        if (place)
            item->setGeometry(QStyle::visualRect(direction, area, QRect(QPoint(x, y), size)));
        x += size.width() + m_gap;
        lineHeight = std::max(lineHeight, size.height());
    }
    return y + lineHeight - area.y();
}
