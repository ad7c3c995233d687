/*
 * Draws a line across the middle of a widget that stretches sideways and whose fixed height comes
 * from the style's space.
 */
#include "vd_horizontal_divider_widget.h"

#include "base_kit_colors.h"

#include <QPainter>

#include <cmath>

VDDividerStyle VDDividerStyle::defaults()
{
    VDDividerStyle s;
    s.color = KitPalette::withOpacity(KitPalette::text(), 0.2);
    return s;
}

VDHorizontalDividerWidget::VDHorizontalDividerWidget(QWidget *parent, VDDividerStyle style)
    : QWidget(parent), m_style(std::move(style))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Rounded up so a fractional space is not cut, and at least 1 so there is a row to paint: 2.5
    // gives 3, 0 gives 1.
    setFixedHeight(std::max(1, static_cast<int>(std::ceil(m_style.space))));
}

QSize VDHorizontalDividerWidget::sizeHint() const { return {1, height()}; }

void VDHorizontalDividerWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal y = height() / 2.0;
    painter.setPen(QPen(m_style.color, m_style.thickness));
    painter.drawLine(QPointF(0, y), QPointF(width(), y));
}
