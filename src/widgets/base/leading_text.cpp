/*
 * Works out the room between the insets first, then elides and draws in it, aligned absolutely
 * because `rtl` has already picked the side.
 */
#include "widgets/base/leading_text.h"

#include <QFontMetrics>
#include <QPainter>

#include <algorithm>

QRect LeadingText::paint(QPainter &painter, const QRect &rect, int start, int end, const QString &text,
                         const QFont &font, const QColor &color, bool rtl)
{
    const int width = std::max(0, rect.width() - start - end);
    // QRect::right() is left + width - 1, hence the + 1: in a rect from 0 to 99, start 10 and end
    // 20 give a width of 70 at x 10, or at x 20 right to left.
    const QRect textRect(rtl ? rect.right() + 1 - start - width : rect.left() + start, rect.top(), width,
                         rect.height());
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft),
                     QFontMetrics(font).elidedText(text, Qt::ElideRight, width));
    return textRect;
}
