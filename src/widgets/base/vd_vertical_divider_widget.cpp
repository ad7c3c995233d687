/*
 * Draws a vertical line in the middle of a box whose width is fixed by the style and whose height
 * follows the layout.
 */
#include "vd_vertical_divider_widget.h"

#include <QPainter>

#include <cmath>

VDVerticalDividerWidget::VDVerticalDividerWidget(QWidget *parent, VDDividerStyle style)
    : QWidget(parent), m_style(std::move(style))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Rounded up and at least one pixel: a space of 4.5 gives 5, and 0 still gives 1.
    setFixedWidth(std::max(1, static_cast<int>(std::ceil(m_style.space))));
}

QSize VDVerticalDividerWidget::sizeHint() const { return {width(), 1}; }

void VDVerticalDividerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal x = width() / 2.0;
    painter.setPen(QPen(m_style.color, m_style.thickness));
    painter.drawLine(QPointF(x, 0), QPointF(x, height()));
}
