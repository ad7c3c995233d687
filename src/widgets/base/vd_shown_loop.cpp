/*
 * Runs an endless animation that stores its value as the phase and repaints the widget. The
 * widget's show and hide events, watched through an event filter, start and stop it, as does
 * setWanted.
 */
#include "vd_shown_loop.h"

#include <QEvent>
#include <QVariantAnimation>
#include <QWidget>

VDShownLoop::VDShownLoop(QWidget *widget, int durationMs)
    : QObject(widget), m_widget(widget), m_animation(new QVariantAnimation(this))
{
    m_animation->setStartValue(0.0);
    m_animation->setEndValue(1.0);
    m_animation->setDuration(durationMs);
    m_animation->setLoopCount(-1);
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_phase = value.toReal();
        m_widget->update();
    });
    widget->installEventFilter(this);
}

bool VDShownLoop::isRunning() const
{
    return m_animation->state() == QAbstractAnimation::Running;
}

void VDShownLoop::setWanted(bool wanted)
{
    m_wanted = wanted;
    // When wanted while hidden, nothing starts here; the next show event does it.
    if (!wanted)
        m_animation->stop();
    else if (m_widget->isVisible())
        m_animation->start();
}

bool VDShownLoop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_widget) {
        if (event->type() == QEvent::Show && m_wanted)
            m_animation->start();
        else if (event->type() == QEvent::Hide)
            m_animation->stop();
    }
    // The filter only watches: the base returns false, so the widget still gets its events.
    return QObject::eventFilter(watched, event);
}
