#pragma once

// The longest time the UI thread could not have painted while a task ran: a 1 ms timer on this
// thread measures the longest gap between its ticks.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <QCoroTask>

#ifdef __linux__
#include <fcntl.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>

namespace BenchUiStall {

inline constexpr double frameMs = 1000.0 / 60.0;

// The longest gap between two ticks, and the longest gap less the time the thread spent in it
// waiting for a core while other threads ran there (on a machine shared with other programs
// that is their time, not the app's).
struct Stalls {
    double wallMs = 0;
    double ownMs = 0;
};

// How long this thread has waited for a core since it started, in nanoseconds, from the
// scheduler's account of it (the second figure of /proc/thread-self/schedstat); 0 where the
// system keeps none.
class CoreWaitClock final {
public:
    CoreWaitClock()
    {
#ifdef __linux__
        m_fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
#endif
    }
    ~CoreWaitClock()
    {
#ifdef __linux__
        if (m_fd >= 0)
            ::close(m_fd);
#endif
    }
    CoreWaitClock(const CoreWaitClock &) = delete;
    CoreWaitClock &operator=(const CoreWaitClock &) = delete;

    [[nodiscard]] qint64 waitedNs() const
    {
#ifdef __linux__
        char text[128];
        const ssize_t read = m_fd < 0 ? -1 : ::pread(m_fd, text, sizeof text - 1, 0);
        if (read <= 0)
            return 0;
        text[read] = '\0';
        char *end = nullptr;
        std::strtoll(text, &end, 10); // the time on a core
        return std::strtoll(end, nullptr, 10);
#else
        return 0;
#endif
    }

private:
    int m_fd = -1;
};

// Runs the task to its end in the event loop and returns the longest gap between the ticks of a
// 1 ms timer on this thread meanwhile, in milliseconds, with and without the waits for a core.
inline Stalls longestStalls(QCoro::Task<void> task)
{
    const CoreWaitClock waits;
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 lastWaited = waits.waitedNs();
    qint64 longest = 0;
    qint64 longestOwn = 0;
    const auto tick = [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 waited = waits.waitedNs();
        longest = qMax(longest, now - last);
        longestOwn = qMax(longestOwn, now - last - (waited - lastWaited));
        last = now;
        lastWaited = waited;
    };
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, tick);
    bool done = false;
    auto run = [&]() -> QCoro::Task<void> {
        co_await std::move(task);
        done = true;
    };
    clock.start();
    ticker.start();
    auto running = run();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    tick();
    return {double(longest) / 1e6, double(longestOwn) / 1e6};
}

// The longest gap between the ticks, waits for a core included, in milliseconds.
inline double longestStall(QCoro::Task<void> task)
{
    return longestStalls(std::move(task)).wallMs;
}

} // namespace BenchUiStall
