#include "first_paint_probe.h"

#include <QCoreApplication>
#include <QEvent>

#include <cstdio>

FirstPaintProbe::FirstPaintProbe(QObject *window) : QObject(window) {}

void FirstPaintProbe::installIfAsked(QObject *window)
{
    if (!window || !qEnvironmentVariableIsSet("VTX_QUIT_AT_FIRST_PAINT"))
        return;
    window->installEventFilter(new FirstPaintProbe(window));
}

bool FirstPaintProbe::eventFilter(QObject *watched, QEvent *event)
{
    // Reported from the event loop, once this paint has ended.
    if (watched == parent() && event->type() == QEvent::Paint && !m_reported) {
        m_reported = true;
        QMetaObject::invokeMethod(this, &FirstPaintProbe::report, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void FirstPaintProbe::report()
{
    std::fputs("first paint\n", stdout);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}
