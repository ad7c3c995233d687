#pragma once

#include "shared_task.h"
#include "worker_release.h"

#include <QCoroTask>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

// A cached running operation with a result: the first holder starts it, every later holder
// awaits the same completion and gets the same value or failure. A copy shares the operation.
template<class T>
class SharedResult final {
public:
    using Body = std::function<QCoro::Task<T>()>;

    // Starts the body at once.
    static SharedResult start(Body body)
    {
        SharedResult result;
        auto value = result.m_value;
        SharedTask::Body run = [value, body = std::move(body)]() -> QCoro::Task<void> {
            auto produce = body;
            T produced = co_await produce();
            *value = std::move(produced);
        };
        result.m_task = SharedTask::start(std::move(run));
        return result;
    }
    // An operation already finished with `value`.
    static SharedResult ready(T value)
    {
        SharedResult result;
        *result.m_value = std::move(value);
        result.m_task = SharedTask::pending();
        result.m_task->finish();
        return result;
    }

    // The value once finished; rethrows the failure.
    [[nodiscard]] QCoro::Task<T> wait() const
    {
        auto task = m_task;
        auto value = m_value;
        co_await SharedTask::wait(task);
        // A copy: co_return of an lvalue moves from it, and every waiter needs the value.
        T copy = **value;
        co_return copy;
    }
    [[nodiscard]] bool isFinished() const { return m_task && m_task->isFinished(); }
    [[nodiscard]] bool hasFailed() const { return isFinished() && m_task->failure(); }
    // The value when finished without failure.
    [[nodiscard]] std::optional<T> valueIfReady() const
    {
        return isFinished() && !m_task->failure() ? *m_value : std::nullopt;
    }

    // Changes the value in place when finished without failure, for every holder and later
    // waiter; no new operation starts. False when there is no value to change.
    bool amend(const std::function<void(T &)> &change) const
    {
        if (!isFinished() || m_task->failure() || !*m_value)
            return false;
        change(**m_value);
        return true;
    }

    // Puts `next` in `slot` and lets the result the slot held go: a large finished value whose
    // last holder it was is freed on a worker (WorkerRelease), the operation itself here.
    static void replace(std::optional<SharedResult> &slot, std::optional<SharedResult> next = std::nullopt)
    {
        std::optional<SharedResult> old = std::exchange(slot, std::move(next));
        if (!old)
            return;
        old->m_task.reset();
        WorkerRelease::release(std::move(old->m_value));
    }

    bool operator==(const SharedResult &other) const { return m_task == other.m_task; }

private:
    SharedResult() : m_value(std::make_shared<std::optional<T>>()) {}

    std::shared_ptr<SharedTask> m_task;
    std::shared_ptr<std::optional<T>> m_value;
};
