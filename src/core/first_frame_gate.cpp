/*
 * Holds back coroutines that await opened() until the watched window first paints, is destroyed or
 * a timeout passes, whichever comes first. All three end in open(), which undoes the watch and
 * wakes the waiters through openedNow.
 */
#include "first_frame_gate.h"

#include <QCoroSignal>
#include <QEvent>

FirstFrameGate &FirstFrameGate::instance()
{
    static FirstFrameGate gate;
    return gate;
}

void FirstFrameGate::watch(QObject *window, std::chrono::milliseconds longest)
{
    // While the gate is closed a further call changes nothing, neither the window nor the time
    // limit.
    if (!window || m_closed)
        return;
    m_closed = true;
    m_window = window;
    window->installEventFilter(this);
    m_longest.setSingleShot(true);
    m_longest.callOnTimeout(this, &FirstFrameGate::open, Qt::UniqueConnection);
    m_longest.start(longest);
    // A window that goes before it painted holds nothing up.
    m_windowGone = connect(window, &QObject::destroyed, this, &FirstFrameGate::open);
}

QCoro::Task<void> FirstFrameGate::opened()
{
    if (!m_closed)
        co_return;
    co_await qCoro(this, &FirstFrameGate::openedNow);
}

bool FirstFrameGate::eventFilter(QObject *watched, QEvent *event)
{
    // Opened from the event loop, once this paint has ended and its frame is out.
    if (watched == m_window && event->type() == QEvent::Paint && m_closed)
        QMetaObject::invokeMethod(this, &FirstFrameGate::open, Qt::QueuedConnection);
    return QObject::eventFilter(watched, event);
}

void FirstFrameGate::open()
{
    if (!m_closed)
        return;
    // Cleared before the signal, so that a resumed waiter already finds the gate open.
    m_closed = false;
    m_longest.stop();
    disconnect(m_windowGone);
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = nullptr;
    Q_EMIT openedNow();
}
