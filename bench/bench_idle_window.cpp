// The app at rest: the real window over a store that its first sync against the sample back-end
// filled, left alone on its first page once the sync has ended and its notification has gone.
// Over a quiet spell (VTX_IDLE_SECONDS, 3 s unless given) it counts the paint events, the area
// they repainted and the timer wake-ups of the UI thread, names the objects the wake-ups went to,
// and prints the UI thread's processor time against an empty Qt window idling the same spell in
// the same program. Three times: signed out, signed in with server notifications held, the bell's
// red dot glowing on every frame, and signed in without. With the glow it also prints an empty
// window that only ticks a square of the dot's size onto the screen at the same frames: the part
// of the figure that any animation of that square costs on this machine.
#include "bench_main.h"
#include "app/app_main.h"
#include "controllers/app_controller.h"
#include "controllers/notifications/notifications_controller.h"
#include "data/models/general/notification_model.h"
#include "presentations/notifications/notification_bell_dot.h"
#include "presentations/notifications/vd_notifications_center_widget.h"
#include "presentations/root/vantorix_desk_app.h"
#include "sample_backend_accounts.h"
#include "sample_backend_app_scope.h"
#include "sample_backend_process.h"
#include "widgets/base/vd_circular_progress_indicator.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBackingStore>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMap>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <exception>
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
    qint64 paintedPixels = 0;
    QHash<const QString *, int> timerObjects;
    QHash<const QString *, int> paintedObjects;
    QMap<int, int> otherEvents; // by event type

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // By object while counting, each named once when first seen (naming one at every event
        // costs more than the paint it counts).
        if (event->type() == QEvent::Paint) {
            ++paints;
            ++paintedObjects[name(watched)];
            for (const QRect &rect : static_cast<QPaintEvent *>(event)->region())
                paintedPixels += qint64(rect.width()) * rect.height();
        } else if (event->type() == QEvent::Timer) {
            ++timers;
            ++timerObjects[name(watched)];
        } else {
            ++otherEvents[int(event->type())];
        }
        return false;
    }

public:
    static QMap<QString, int> byName(const QHash<const QString *, int> &counts)
    {
        QMap<QString, int> named;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            named[*it.key()] += it.value();
        return named;
    }

private:
    const QString *name(const QObject *object)
    {
        auto found = m_names.find(object);
        if (found == m_names.end())
            found = m_names.insert(object, std::make_shared<QString>(describe(object)));
        return found->get();
    }

    static QString describe(const QObject *object)
    {
        QString name = QString::fromLatin1(object->metaObject()->className());
        if (const QObject *parent = object->parent())
            name += QStringLiteral(" in ") + QString::fromLatin1(parent->metaObject()->className()) + QLatin1Char(' ')
                    + parent->objectName();
        return name;
    }

    QHash<const QObject *, std::shared_ptr<QString>> m_names;
};

struct IdleFigures {
    double cpuSeconds = 0;
    // The spell as it lasted, which the figures a second are taken over.
    double seconds = 0;
    int paints = 0;
    int timers = 0;
    qint64 paintedPixels = 0;
};

// Leaves the event loop alone for the spell and counts what woke it.
IdleFigures idleFor(double seconds, bool report)
{
    WakeCounter counter;
    qApp->installEventFilter(&counter);
    const double start = threadCpuSeconds();
    QElapsedTimer spell;
    spell.start();
    QEventLoop loop;
    // A precise timer: a coarse one may end the spell 5 % early or late.
    QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    IdleFigures figures{threadCpuSeconds() - start, double(spell.nsecsElapsed()) / 1e9, counter.paints,
                        counter.timers - 1, counter.paintedPixels};
    qApp->removeEventFilter(&counter);
    if (report) {
        const QMap<QString, int> timers = WakeCounter::byName(counter.timerObjects);
        const QMap<QString, int> painted = WakeCounter::byName(counter.paintedObjects);
        for (auto it = timers.cbegin(); it != timers.cend(); ++it)
            std::printf("  timer wake-ups of %s: %d\n", qPrintable(it.key()), it.value());
        for (auto it = painted.cbegin(); it != painted.cend(); ++it)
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

// The least an animation of the dot's square costs on this machine: an empty window of the same
// size whose UI thread wakes at each of the screen's frames, on the glow's schedule, and puts a
// new image of the square into the window's backing store and on the screen, as a kept glow frame
// goes, with nothing else to do.
IdleFigures tickingSquareFor(double seconds, const QRect &square)
{
    QWidget window;
    window.resize(1440, 900);
    window.show();
    waitUntil([] { return false; }, 300);
    QImage frames[2] = {QImage(square.size(), QImage::Format_RGB32), QImage(square.size(), QImage::Format_RGB32)};
    frames[0].fill(QColor(0xDF, 0x51, 0x4C));
    frames[1].fill(QColor(0xEF, 0x91, 0x8C));
    const QRegion region(square);
    int shown = 0;
    QElapsedTimer clock;
    clock.start();
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    tick.setSingleShot(true);
    QObject::connect(&tick, &QTimer::timeout, &window, [&] {
        QBackingStore *store = window.backingStore();
        QWindow *handle = window.windowHandle();
        const QImage &frame = frames[shown ^= 1];
        store->beginPaint(region);
        QPaintDevice *device = store->paintDevice();
        auto *image = device->devType() == QInternal::Image ? static_cast<QImage *>(device) : nullptr;
        if (image && image->depth() == 32 && image->devicePixelRatio() == 1.0) {
            for (int row = 0; row < square.height(); ++row)
                std::memcpy(image->scanLine(square.top() + row) + qsizetype(square.left()) * 4,
                            frame.constScanLine(row), size_t(square.width()) * 4);
        } else {
            QPainter painter(device);
            painter.drawImage(square.topLeft(), frame);
        }
        store->endPaint();
        store->flush(region, handle);
        tick.start(NotificationBellDot::msToNextFrame(clock.nsecsElapsed()));
    });
    tick.start(NotificationBellDot::msToNextFrame(clock.nsecsElapsed()));
    return idleFor(seconds, false);
}

// A server notification, as the notification poll holds them.
NotificationModel heldNotification(int n)
{
    NotificationOptions options;
    options.title = QStringLiteral("Held %1").arg(n);
    options.body = QStringLiteral("A notification held while the window rests");
    options.notificationId = QStringLiteral("n-%1").arg(n);
    options.localId = n;
    options.createdAt = QDateTime::currentDateTime();
    return NotificationModel(NotificationType::info, options);
}

// The sample back-end and the app's store, one of each for the whole program as the app has one
// store for its whole run: the controllers that the first benchmark makes keep the store they
// found, and a store of each benchmark's own would leave them with a closed one.
struct IdleBackend {
    SampleBackendAppScope scope;
    std::unique_ptr<SampleBackendProcess> backend = std::make_unique<SampleBackendProcess>();
    bool started = false;
};

std::unique_ptr<IdleBackend> &heldBackend()
{
    static std::unique_ptr<IdleBackend> held;
    return held;
}

// The back-end, started on first use; null when it did not start.
IdleBackend *sharedBackend()
{
    auto &held = heldBackend();
    if (!held) {
        if (qEnvironmentVariableIsEmpty("VTX_BUILD_DIR"))
            qputenv("VTX_BUILD_DIR", VTX_BENCH_BUILD_DIR);
        held = std::make_unique<IdleBackend>();
        held->started = held->scope.start() && held->backend->start();
    }
    return held->started ? held.get() : nullptr;
}

// The back-end process ends while the application object still exists; the store stays open
// until the program ends, as the app's does.
const BenchCleanup stopBackend([] {
    if (auto &held = heldBackend())
        held->backend.reset();
});

// email: who signs in before the window opens (nobody when empty); withNews: notifications held.
void measureAtRest(benchmark::State &state, const QString &email, const QString &password, bool withNews)
{
    if (!sharedBackend()) {
        state.SkipWithError("the sample back-end did not start");
        return;
    }
    const double seconds = idleSeconds();
    IdleFigures empty;
    IdleFigures app;
    IdleFigures ticking;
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
        static const bool registered = [] {
            AppMain::initGetControllers();
            AppMain::registerSections();
            return true;
        }();
        (void)registered;
        if (!email.isEmpty() && !SampleBackendAccounts::signIn(email, password)) {
            state.SkipWithError("the demo account did not sign in");
            return;
        }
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
        auto &notifications = NotificationsController::instance();
        if (withNews && notifications.notifications().isEmpty())
            notifications.setNotifications(QList<NotificationModel>{heldNotification(1), heldNotification(2)});
        if (!withNews)
            notifications.setNotifications({});
        waitUntil([] { return false; }, 600); // the last fade and layout
        app = idleFor(seconds, true);
        int turning = 0;
        for (const auto *indicator : window->findChildren<VDCircularProgressIndicator *>())
            turning += indicator->isAnimating() ? 1 : 0;
        std::printf("circular indicators still turning: %d\n", turning);
        const auto *dot = window->findChild<NotificationBellDot *>();
        const QRect square =
            dot && dot->isVisible() ? QRect(dot->mapTo(window.get(), QPoint(0, 0)), dot->size()) : QRect();
        window.reset();
        if (withNews && !square.isEmpty())
            ticking = tickingSquareFor(seconds, square);
        if (!email.isEmpty())
            (void)SampleBackendAccounts::signIn({}, {});
    }
    // Each program's share of a core over its own spell.
    const double appShare = app.seconds > 0 ? app.cpuSeconds / app.seconds : 0;
    const double emptyShare = empty.seconds > 0 ? empty.cpuSeconds / empty.seconds : 0;
    const double ratio = emptyShare > 0 ? appShare / emptyShare : 0;
    state.counters["ratio_vs_empty_window"] = ratio;
    state.counters["core_percent"] = 100.0 * appShare;
    state.counters["empty_core_percent"] = 100.0 * emptyShare;
    state.counters["paints_per_s"] = app.seconds > 0 ? app.paints / app.seconds : 0;
    state.counters["px_per_paint"] = app.paints > 0 ? double(app.paintedPixels) / app.paints : 0;
    state.counters["timer_wakeups_per_s"] = app.seconds > 0 ? app.timers / app.seconds : 0;
    if (ticking.seconds > 0) {
        const double tickingShare = ticking.cpuSeconds / ticking.seconds;
        state.counters["ticking_square_core_percent"] = 100.0 * tickingShare;
        state.counters["ratio_vs_ticking_square"] = tickingShare > 0 ? appShare / tickingShare : 0;
        std::printf("a window ticking the dot's square alone: %.1f ms over %.3f s (%.2f %% of a core), %d timer "
                    "wake-ups; the app %.2f times that\n",
                    ticking.cpuSeconds * 1000, ticking.seconds, 100.0 * tickingShare, ticking.timers,
                    tickingShare > 0 ? appShare / tickingShare : 0);
    }
    std::printf("at rest for %.3f s: UI thread %.1f ms of processor time (%.2f %% of a core), %d paint events over "
                "%lld px, %d timer wake-ups; an empty window %.1f ms over %.3f s, %d paint events, %d timer "
                "wake-ups; ratio %.2f\n",
                app.seconds, app.cpuSeconds * 1000, 100.0 * appShare, app.paints,
                static_cast<long long>(app.paintedPixels), app.timers, empty.cpuSeconds * 1000, empty.seconds,
                empty.paints, empty.timers, ratio);
}

// A failure of the app's work (a sign-in, the sync) ends the benchmark with its text instead of
// leaving the program through the benchmark library.
void runAtRest(benchmark::State &state, const QString &email, const QString &password, bool withNews)
{
    try {
        measureAtRest(state, email, password, withNews);
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
    }
}

} // namespace

// Signed out: the first window at rest.
static void BM_IdleWindowAfterFirstSync(benchmark::State &state)
{
    runAtRest(state, {}, {}, false);
}
BENCHMARK(BM_IdleWindowAfterFirstSync)->Unit(benchmark::kMillisecond)->Iterations(1);

// Signed in as the demo partner with two server notifications held: only the bell's dot repaints.
static void BM_IdleWindowSignedInWithNews(benchmark::State &state)
{
    runAtRest(state, QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025"), true);
}
BENCHMARK(BM_IdleWindowSignedInWithNews)->Unit(benchmark::kMillisecond)->Iterations(1);

// Signed in with no news held.
static void BM_IdleWindowSignedInNoNews(benchmark::State &state)
{
    runAtRest(state, QStringLiteral("partner@demo.vantorix.test"), QStringLiteral("Partner#2025"), false);
}
BENCHMARK(BM_IdleWindowSignedInNoNews)->Unit(benchmark::kMillisecond)->Iterations(1);
