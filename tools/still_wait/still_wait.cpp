#include "still_wait.h"

#include "core/app_workers.h"
#include "platform/http_client.h"

#include <QAbstractAnimation>
#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDebug>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace StillWait {

namespace {

// What a set of objects still has to do before it comes to rest: a timer that fires once and has
// not, an animation that runs to an end (one that loops for ever, a shimmer or a pulse, never comes
// to rest, and a picture or a check takes it where it is), and a view that polls on a repeating
// timer until that timer has ticked once more (it shows what it saw at its last tick).
class PendingWork final {
public:
    explicit PendingWork(const QList<QObject *> &roots)
    {
        for (QObject *root : roots)
            m_roots.append(root);
        (void)pending();
    }
    ~PendingWork()
    {
        for (const Poll &poll : m_polls)
            QObject::disconnect(poll.connection);
    }
    PendingWork(const PendingWork &) = delete;
    PendingWork &operator=(const PendingWork &) = delete;

    // What is under way, one line each (none: nothing). Also takes in the repeating timers that
    // have started since the last look.
    [[nodiscard]] QStringList pending()
    {
        QStringList pending;
        for (const QPointer<QObject> &root : m_roots) {
            if (!root)
                continue;
            QList<QTimer *> timers = root->findChildren<QTimer *>();
            if (auto *own = qobject_cast<QTimer *>(root.data()))
                timers.append(own);
            for (QTimer *timer : timers)
                if (timer->isActive() && (timer->isSingleShot() || !ticked(timer)))
                    pending.append(describe(timer, timer->isSingleShot() ? "a timer" : "a poll"));
            for (const QAbstractAnimation *animation : root->findChildren<QAbstractAnimation *>())
                if (animation->state() == QAbstractAnimation::Running && animation->totalDuration() >= 0)
                    pending.append(describe(animation, "an animation"));
        }
        return pending;
    }

private:
    struct Poll {
        QPointer<QTimer> timer;
        std::shared_ptr<bool> ticked;
        QMetaObject::Connection connection;
    };

    static QString describe(const QObject *object, const char *what)
    {
        const QObject *owner = object->parent();
        return QStringLiteral("%1 of %2 %3")
            .arg(QLatin1String(what), owner ? QLatin1String(owner->metaObject()->className()) : QLatin1String("none"),
                 owner ? owner->objectName() : QString());
    }

    // Whether the repeating timer has ticked since it was first seen (it starts being watched now).
    bool ticked(QTimer *timer)
    {
        for (const Poll &poll : m_polls)
            if (poll.timer == timer)
                return *poll.ticked;
        auto ticked = std::make_shared<bool>(false);
        m_polls.append({timer, ticked, QObject::connect(timer, &QTimer::timeout, [ticked] { *ticked = true; })});
        return false;
    }

    QList<QPointer<QObject>> m_roots;
    QList<Poll> m_polls;
};

// The app's workers still busy. A job that has just ended counts as active until the scheduler
// runs its thread once more, which on a loaded machine with two cores can take several time
// slices. The loop sleeps (it does not spin) so that they get a core; a worker still busy after the
// grace is one the app keeps busy.
int busyWorkers()
{
    constexpr int kGraceMs = 60;
    QThreadPool *pool = &AppWorkers::pool();
    const QDeadlineTimer grace(kGraceMs);
    int workers = pool->activeThreadCount();
    while (workers > 0 && !grace.hasExpired()) {
        QThread::msleep(1);
        workers = pool->activeThreadCount();
    }
    return workers;
}

} // namespace

bool untilQuiet(const QList<QObject *> &roots, const std::function<QStringList()> &pending,
                std::chrono::milliseconds bound)
{
    PendingWork rest(roots);
    // Turns in a row with nothing under way, and of them those that found the loop dry. A loop that never runs dry (an
    // animation that loops for ever draws a frame whenever one is due, and a slow machine is always late for the next)
    // counts as quiet after many more turns with nothing under way.
    constexpr int kQuietTurns = 5;
    constexpr int kNeverDryTurns = 100;
    // How long a turn sleeps in the loop while something is under way, and the most turns taken.
    constexpr int kUnderWayWaitMs = 10;
    constexpr int kMaxTurns = 20000;
    QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    const auto underWay = [&rest, &pending] {
        QStringList work = rest.pending() + pending();
        if (const int calls = HttpClient::callsInFlight(); calls > 0)
            work.append(QStringLiteral("%1 HTTP requests").arg(calls));
        // A worker's result comes back to the loop as an event once the worker is done.
        if (const int workers = busyWorkers(); workers > 0)
            work.append(QStringLiteral("%1 workers").arg(workers));
        return work;
    };
    const QDeadlineTimer deadline(bound);
    int quietTurns = 0;
    int dryTurns = 0;
    QStringList work;
    for (int turn = 0; turn < kMaxTurns && !deadline.hasExpired(); ++turn) {
        bool worked = dispatcher->processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        work = underWay();
        if (!work.isEmpty() && !worked) {
            // A reply comes from the network's thread, a timer when it is due: sleep in the loop
            // until something arrives or the wake-up.
            QTimer wake;
            wake.setSingleShot(true);
            wake.start(kUnderWayWaitMs);
            dispatcher->processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
            worked = true;
        }
        quietTurns = work.isEmpty() ? quietTurns + 1 : 0;
        dryTurns = work.isEmpty() ? dryTurns + (worked ? 0 : 1) : 0;
        if ((quietTurns >= kQuietTurns && dryTurns >= kQuietTurns) || quietTurns >= kNeverDryTurns)
            return true;
    }
    qWarning().noquote() << "Still under way:" << (work.isEmpty() ? QStringLiteral("events") : work.join(u", "));
    return false;
}

bool untilStill(std::chrono::milliseconds bound)
{
    QList<QObject *> windows;
    for (QWidget *window : QApplication::topLevelWidgets())
        windows.append(window);
    return untilQuiet(
        windows, [] { return QStringList(); }, bound);
}

} // namespace StillWait
