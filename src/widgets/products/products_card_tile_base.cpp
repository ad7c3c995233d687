#include "products_card_tile_base.h"

#include <QMouseEvent>

ProductsCardTileBase::ProductsCardTileBase(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void ProductsCardTileBase::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    hoverChanged(true);
}

void ProductsCardTileBase::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    hoverChanged(false);
}

void ProductsCardTileBase::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onTap)
        m_onTap();
}
