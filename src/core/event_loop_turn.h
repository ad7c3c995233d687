#pragma once

#include <QCoreApplication>
#include <QMetaObject>

#include <coroutine>

// Awaited, hands the coroutine back to the event loop and resumes it as an event posted now: after
// the events posted before it and without a timer's wait. A zero wait that still lets the caller
// return first, so that what the coroutine does next lands before the paint of events posted later
// (a widget shown once it is laid out).
struct EventLoopTurn final {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const
    {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const noexcept {}
};
