#include "first_paint_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPixmap>
#include <QWidget>

#include <cstdio>
#include <ctime>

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
    // The processor time of the whole process (all threads) on Linux; wall time where std::clock
    // means that instead.
    const double cpuMs = double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
    // VTX_FIRST_PAINT_IMAGE names a PNG file for the window as it was first painted (to compare
    // the first frame of two builds).
    const QString image = qEnvironmentVariable("VTX_FIRST_PAINT_IMAGE");
    if (auto *window = qobject_cast<QWidget *>(parent()); window && !image.isEmpty())
        window->grab().save(image);
    std::printf("first paint cpu_ms=%.3f\n", cpuMs);
    std::fflush(stdout);
    QCoreApplication::exit(0);
}
