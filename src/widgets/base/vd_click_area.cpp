/*
 * Turns a left-button release inside the widget into a call of the stored function, and passes
 * enter and leave events to one overridable hook.
 */
#include "vd_click_area.h"

#include <QMouseEvent>

VDClickArea::VDClickArea(std::function<void()> onClick, QWidget *parent)
    : QWidget(parent), m_onClick(std::move(onClick))
{
    setCursor(Qt::PointingHandCursor);
}

void VDClickArea::hoverChanged(bool) {}

void VDClickArea::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    hoverChanged(true);
}

void VDClickArea::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    hoverChanged(false);
}

void VDClickArea::mouseReleaseEvent(QMouseEvent *event)
{
    // Qt sends the release to the pressed widget even when the pointer has left it, hence the
    // position test.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_onClick)
        m_onClick();
}
