// The app at rest: the real window over a store that its first sync against the sample back-end
// filled, left alone on its first page once the sync has ended and its notification has gone.
// Over a quiet spell (VTX_IDLE_SECONDS, 3 s unless given) it counts the paint events and the
// timer wake-ups of the UI thread, names the objects the wake-ups went to, and prints the UI
// thread's processor time against an empty Qt window idling the same spell in the same program.
#include "bench_main.h"
#include "app/app_main.h"
#include "controllers/app_controller.h"
#include "presentations/notifications/vd_notifications_center_widget.h"
#include "presentations/root/vantorix_desk_app.h"
#include "sample_backend_app_scope.h"
#include "sample_backend_process.h"
#include "widgets/base/vd_circular_progress_indicator.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QTimer>

#include <cstdio>
#include <ctime>
#include <memory>

namespace {

double idleSeconds()
{
    bool ok = false;
    const double seconds = qEnvironmentVariable("VTX_IDLE_SECONDS").toDouble(&ok);
    return ok && seconds > 0 ? seconds : 3.0;
}

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// Counts what the UI thread is woken for, by receiver.
class WakeCounter final : public QObject {
public:
    int paints = 0;
    int timers = 0;
    QMap<QString, int> timerReceivers;
    QMap<QString, int> paintedWidgets;
    QMap<int, int> otherEvents; // by event type

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            ++paintedWidgets[describe(watched)];
        } else if (event->type() == QEvent::Timer) {
            ++timers;
            ++timerReceivers[describe(watched)];
        } else {
            ++otherEvents[int(event->type())];
        }
        return false;
    }

private:
    static QString describe(const QObject *object)
    {
        QString name = QString::fromLatin1(object->metaObject()->className());
        if (const QObject *parent = object->parent())
            name += QStringLiteral(" in ") + QString::fromLatin1(parent->metaObject()->className()) + QLatin1Char(' ')
                    + parent->objectName();
        return name;
    }
};

struct IdleFigures {
    double cpuSeconds = 0;
    int paints = 0;
    int timers = 0;
};

// Leaves the event loop alone for the spell and counts what woke it.
IdleFigures idleFor(double seconds, bool report)
{
    WakeCounter counter;
    qApp->installEventFilter(&counter);
    const double start = threadCpuSeconds();
    QEventLoop loop;
    QTimer::singleShot(int(seconds * 1000), &loop, &QEventLoop::quit);
    loop.exec();
    IdleFigures figures{threadCpuSeconds() - start, counter.paints, counter.timers - 1};
    qApp->removeEventFilter(&counter);
    if (report) {
        for (auto it = counter.timerReceivers.cbegin(); it != counter.timerReceivers.cend(); ++it)
            std::printf("  timer wake-ups of %s: %d\n", qPrintable(it.key()), it.value());
        for (auto it = counter.paintedWidgets.cbegin(); it != counter.paintedWidgets.cend(); ++it)
            std::printf("  paint events of %s: %d\n", qPrintable(it.key()), it.value());
        for (auto it = counter.otherEvents.cbegin(); it != counter.otherEvents.cend(); ++it)
            std::printf("  other events of type %d: %d\n", it.key(), it.value());
    }
    return figures;
}

template<class Done>
bool waitUntil(Done done, int limitMs)
{
    QElapsedTimer guard;
    guard.start();
    while (!done() && guard.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

} // namespace

static void BM_IdleWindowAfterFirstSync(benchmark::State &state)
{
    if (qEnvironmentVariableIsEmpty("VTX_BUILD_DIR"))
        qputenv("VTX_BUILD_DIR", VTX_BENCH_BUILD_DIR);
    SampleBackendAppScope scope;
    SampleBackendProcess backend;
    if (!scope.start() || !backend.start()) {
        state.SkipWithError("the sample back-end did not start");
        return;
    }
    const double seconds = idleSeconds();
    IdleFigures empty;
    IdleFigures app;
    for (auto _ : state) {
        {
            QWidget window;
            window.resize(1440, 900);
            window.show();
            waitUntil([] { return false; }, 300);
            empty = idleFor(seconds, false);
        }
        // Every section, as the app starts them (their sync stages, the notification centre),
        // after the empty window's spell, which none of their timers may wake.
        AppMain::initGetControllers();
        AppMain::registerSections();
        auto window = std::make_unique<VantorixDeskApp>();
        window->resize(1440, 900);
        window->show();
        QCoro::waitFor(AppController::instance().syncOrJoin(false));
        if (!AppController::instance().isFirstSyncDone()) {
            state.SkipWithError("the first sync did not end");
            return;
        }
        // The sync's own notification counts down and closes; what moves until then is not at rest.
        const bool settled = waitUntil(
            [&window] {
                for (const auto *column : window->findChildren<NotificationCenterColumn *>())
                    if (column->isCounting() || column->count() > 0)
                        return false;
                return true;
            },
            30000);
        if (!settled)
            std::printf("a notification was still shown after 30 s\n");
        if (window->findChildren<NotificationCenterColumn *>().isEmpty())
            std::printf("the window has no notification centre\n");
        waitUntil([] { return false; }, 600); // the last fade and layout
        app = idleFor(seconds, true);
        int turning = 0;
        for (const auto *indicator : window->findChildren<VDCircularProgressIndicator *>())
            turning += indicator->isAnimating() ? 1 : 0;
        std::printf("circular indicators still turning: %d\n", turning);
    }
    const double ratio = empty.cpuSeconds > 0 ? app.cpuSeconds / empty.cpuSeconds : 0;
    state.counters["ratio_vs_empty_window"] = ratio;
    state.counters["paints_per_s"] = app.paints / seconds;
    state.counters["timer_wakeups_per_s"] = app.timers / seconds;
    std::printf("at rest for %.1f s: UI thread %.1f ms of processor time, %d paint events, %d timer wake-ups; "
                "an empty window %.1f ms, %d paint events, %d timer wake-ups; ratio %.2f\n",
                seconds, app.cpuSeconds * 1000, app.paints, app.timers, empty.cpuSeconds * 1000, empty.paints,
                empty.timers, ratio);
}
BENCHMARK(BM_IdleWindowAfterFirstSync)->Unit(benchmark::kMillisecond)->Iterations(1);
