#pragma once

// The longest time the UI thread could not have painted while a task ran: a 1 ms timer on this
// thread measures the longest gap between its ticks.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <QCoroTask>

namespace BenchUiStall {

inline constexpr double frameMs = 1000.0 / 60.0;

// Runs the task to its end in the event loop and returns the longest gap between the ticks of a
// 1 ms timer on this thread meanwhile, in milliseconds.
inline double longestStall(QCoro::Task<void> task)
{
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = qMax(longest, now - last);
        last = now;
    });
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
    longest = qMax(longest, clock.nsecsElapsed() - last);
    return double(longest) / 1e6;
}

} // namespace BenchUiStall
