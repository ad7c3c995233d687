/*
 * Fixes the box's narrow side from the style and lets the other side stretch, then draws the line
 * along the middle through a DrawingStamp.
 */
#include "vd_divider_widget.h"

#include "constants/app_styles.h"

#include <QPainter>

#include <cmath>

VDDividerStyle VDDividerStyle::defaults()
{
    VDDividerStyle s;
    s.color = AppColors::withOpacity(styles().colors().textColor, 0.2);
    return s;
}

VDDividerWidget::VDDividerWidget(Qt::Orientation orientation, QWidget *parent, VDDividerStyle style)
    : QWidget(parent), m_orientation(orientation), m_style(std::move(style))
{
    // Widget sizes are whole pixels: a space of 0.5 becomes 1 and 2.4 becomes 3, while 0 still
    // gives 1 so there is a box to paint in.
    const int box = std::max(1, static_cast<int>(std::ceil(m_style.space)));
    if (m_orientation == Qt::Horizontal) {
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(box);
    } else {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        setFixedWidth(box);
    }
}

QSize VDDividerWidget::sizeHint() const
{
    // The long side asks for just 1, as the Expanding policy lets the layout stretch it.
    return m_orientation == Qt::Horizontal ? QSize(1, height()) : QSize(width(), 1);
}

void VDDividerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Holds each style value the drawing below reads. A further value used there has to join the
    // key, or an older drawing could be reused.
    const QVariant key = QVariantList{m_style.color, m_style.thickness, int(m_orientation)};
    m_line.paint(&painter, QRectF(rect()), key, [this](QPainter *p, const QRectF &box) {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->setPen(QPen(m_style.color, m_style.thickness));
        if (m_orientation == Qt::Horizontal) {
            const qreal y = box.top() + box.height() / 2.0;
            p->drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
        } else {
            const qreal x = box.left() + box.width() / 2.0;
            p->drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
        }
        p->restore();
    });
}
