#pragma once

// The longest time the UI thread could not have painted while a task ran: a 1 ms timer on this
// thread measures the longest gap between its ticks.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <QCoroTask>

#ifdef __linux__
#include <fcntl.h>
#include <time.h>
#include <unistd.h>
#endif

#include <cstdio>
#include <cstdlib>

namespace BenchUiStall {

inline constexpr double frameMs = 1000.0 / 60.0;

// The longest gap between two ticks, and the longest gap less the time the thread spent in it
// waiting for a core while other threads ran there (on a machine shared with other programs
// that is their time, not the app's); and the most processor time the thread itself got within
// one gap, which leaves out as well the time a virtual machine's core was taken by its host
// (steal) while the thread ran on it.
struct Stalls {
    double wallMs = 0;
    double ownMs = 0;
    double processorMs = 0;
};

// How long this thread has run and how long it has waited for a core since it started, in
// nanoseconds: its processor-time clock (exact to the moment, where the scheduler's account
// moves on at its ticks only; with paravirtual time accounting it leaves out the host's steal)
// and the scheduler's account of its waits (the second figure of /proc/thread-self/schedstat);
// 0 where the system keeps none.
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

    struct Times {
        qint64 ranNs = 0;
        qint64 waitedNs = 0;
    };
    [[nodiscard]] Times times() const
    {
#ifdef __linux__
        timespec ran{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ran);
        const qint64 ranNs = qint64(ran.tv_sec) * 1'000'000'000 + ran.tv_nsec;
        char text[128];
        const ssize_t read = m_fd < 0 ? -1 : ::pread(m_fd, text, sizeof text - 1, 0);
        if (read <= 0)
            return {ranNs, 0};
        text[read] = '\0';
        char *end = nullptr;
        std::strtoll(text, &end, 10); // the time on a core, as of the scheduler's last tick
        return {ranNs, std::strtoll(end, nullptr, 10)};
#else
        return {};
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
    CoreWaitClock::Times lastTimes = waits.times();
    qint64 longest = 0;
    qint64 longestOwn = 0;
    qint64 mostRun = 0;
    const auto tick = [&] {
        const qint64 now = clock.nsecsElapsed();
        const CoreWaitClock::Times times = waits.times();
        longest = qMax(longest, now - last);
        longestOwn = qMax(longestOwn, now - last - (times.waitedNs - lastTimes.waitedNs));
        mostRun = qMax(mostRun, times.ranNs - lastTimes.ranNs);
        last = now;
        lastTimes = times;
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
    return {double(longest) / 1e6, double(longestOwn) / 1e6, double(mostRun) / 1e6};
}

// The longest gap between the ticks, waits for a core included, in milliseconds.
inline double longestStall(QCoro::Task<void> task)
{
    return longestStalls(std::move(task)).wallMs;
}

} // namespace BenchUiStall
