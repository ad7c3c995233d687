#pragma once

#include <QCoroTask>
#include <QList>
#include <QObject>

#include <exception>
#include <functional>
#include <memory>

// A running operation that several callers may wait for: the first caller starts it, later ones
// join it and receive the same completion or failure. Lives as long as someone holds it.
class SharedTask final : public QObject {
    Q_OBJECT
public:
    using Body = std::function<QCoro::Task<void>()>;

    // An operation that the holder finishes itself with finish().
    static std::shared_ptr<SharedTask> pending();
    // Starts the body at once (it runs until its first suspension before this returns).
    static std::shared_ptr<SharedTask> start(Body body);

    // Waits until the task has finished; rethrows its failure. Holds the task while waiting.
    static QCoro::Task<void> wait(std::shared_ptr<SharedTask> task);
    // Waits for every body, started together; the first failure ends the wait at once (the
    // others go on, their outcome is ignored).
    static QCoro::Task<void> waitAll(QList<Body> bodies);

    [[nodiscard]] bool isFinished() const { return m_finished; }
    [[nodiscard]] std::exception_ptr failure() const { return m_failure; }
    // Marks the task finished, with a failure or without; later calls are ignored.
    void finish(std::exception_ptr failure = {});

Q_SIGNALS:
    void finished();

private:
    bool m_finished = false;
    std::exception_ptr m_failure;
};
