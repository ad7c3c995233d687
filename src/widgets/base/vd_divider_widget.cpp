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
    return m_orientation == Qt::Horizontal ? QSize(1, height()) : QSize(width(), 1);
}

void VDDividerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(m_style.color, m_style.thickness));
    if (m_orientation == Qt::Horizontal) {
        const qreal y = height() / 2.0;
        painter.drawLine(QPointF(0, y), QPointF(width(), y));
    } else {
        const qreal x = width() / 2.0;
        painter.drawLine(QPointF(x, 0), QPointF(x, height()));
    }
}
