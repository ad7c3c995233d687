/*
 * Lets many callers await one detached coroutine. A wrapper catches what the body throws and hands
 * it to finish(), which stores the outcome and emits finished(); wait() resumes on that signal and
 * rethrows any failure.
 */
#include "shared_task.h"

#include "detached_task.h"

#include <QCoroSignal>

namespace {

QCoro::Task<void> runInto(std::shared_ptr<SharedTask> task, SharedTask::Body body)
{
    std::exception_ptr failure;
    try {
        co_await body();
    } catch (...) {
        failure = std::current_exception();
    }
    task->finish(failure);
}

// Counts the bodies of waitAll down; finishes the group at the first failure or the last end.
QCoro::Task<void> runCounted(std::shared_ptr<SharedTask> group, std::shared_ptr<int> left, SharedTask::Body body)
{
    std::exception_ptr failure;
    try {
        co_await body();
    } catch (...) {
        failure = std::current_exception();
    }
    // Three successes take the count 3, 2, 1, 0; a failure skips the countdown, so zero is then
    // never reached.
    if (failure)
        group->finish(failure);
    else if (--*left == 0)
        group->finish();
}

} // namespace

std::shared_ptr<SharedTask> SharedTask::pending()
{
    return std::make_shared<SharedTask>();
}

std::shared_ptr<SharedTask> SharedTask::start(Body body)
{
    auto task = pending();
    launchDetached(runInto(task, std::move(body)), QStringLiteral("SharedTask"), QStringLiteral("start"));
    return task;
}

QCoro::Task<void> SharedTask::wait(std::shared_ptr<SharedTask> task)
{
    // A finished task does not emit again, so awaiting its signal would never resume.
    if (!task->isFinished())
        co_await qCoro(task.get(), &SharedTask::finished);
    if (task->failure())
        std::rethrow_exception(task->failure());
}

QCoro::Task<void> SharedTask::waitAll(QList<Body> bodies)
{
    auto group = pending();
    auto left = std::make_shared<int>(int(bodies.size()));
    // Without bodies nothing counts down to zero, so the group must be finished here.
    if (bodies.isEmpty())
        group->finish();
    for (Body &body : bodies)
        launchDetached(runCounted(group, left, std::move(body)), QStringLiteral("SharedTask"),
                       QStringLiteral("wait all"));
    co_await wait(group);
}

void SharedTask::finish(std::exception_ptr failure)
{
    if (m_finished)
        return;
    // The outcome is stored before the signal because resumed waiters read failure().
    m_finished = true;
    m_failure = std::move(failure);
    Q_EMIT finished();
}
