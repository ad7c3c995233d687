/*
 * Listens to a widget's enter and leave events and lets them go on to the widget.
 */
#include "vd_hover_flag.h"

#include <QEvent>
#include <QWidget>

// The flag is a child of the widget and is destroyed with it, so the plain pointer needs no guard.
VDHoverFlag::VDHoverFlag(QWidget *widget, std::function<void(bool on)> changed)
    : QObject(widget), m_widget(widget), m_changed(std::move(changed))
{
    widget->installEventFilter(this);
}

bool VDHoverFlag::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
        m_on = event->type() == QEvent::Enter;
        m_widget->update();
        if (m_changed)
            m_changed(m_on);
    }
    return QObject::eventFilter(watched, event);
}
