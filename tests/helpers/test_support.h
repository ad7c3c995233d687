#pragma once

#include <QCoroTask>
#include <QByteArray>
#include <QEventLoop>
#include <QList>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <optional>

class LoopbackHttpServer;
class QObject;

namespace TestSupport {

// Points every endpoint key of the app's .env at the given server, keeping the value keys.
void useServerForAllEndpoints(const LoopbackHttpServer &server);
// Replaces one key of the loaded environment, keeping the others.
void setEnvValue(const QString &key, const QString &value);
// Makes every write into one collection of the store in `folder` fail (from a connection of
// its own, so the app's code paths stay as they are), or lets writes through again.
bool blockStoreWrites(const QString &folder, const QString &collection, bool block);
// The stored bytes of every record of one collection of the store in `folder`.
QList<QByteArray> storedObjects(const QString &folder, const QString &collection);

// Waits until nothing more happens, to check that something did not: no request of the app and no
// worker (the global thread pool) is under way, the event loop has run dry, and the server's request log (when given)
// has not grown, for a few turns in a row. Work the app put off with a timer is not seen: wait for that timer's own
// condition first. Bounded: false when the app is still busy after `bound`.
[[nodiscard]] bool waitUntilQuiet(const LoopbackHttpServer *server = nullptr,
                                  std::chrono::milliseconds bound = std::chrono::seconds(10));
// The same, and also until what `owner` and the objects below it have under way has come to
// rest: a timer (a QTimer) that fires once has fired, an animation has ended (one that loops for
// ever aside), and a repeating timer has ticked once more (a view that polls has seen the state).
[[nodiscard]] bool waitUntilQuiet(const QObject *owner, const LoopbackHttpServer *server = nullptr,
                                  std::chrono::milliseconds bound = std::chrono::seconds(10));
// Waits until a picture of the windows holds still, before grabbing it: quiet as above, with what
// every window has under way come to rest (a slide-in, a scroll, a popup's fade, a poll).
[[nodiscard]] bool waitUntilStill(const LoopbackHttpServer *server = nullptr,
                                  std::chrono::milliseconds bound = std::chrono::seconds(10));

namespace detail {
template<class T>
QCoro::Task<void> runInto(QCoro::Task<T> task, std::optional<T> &result, std::exception_ptr &error, bool &done,
                          QEventLoop &loop)
{
    try {
        result.emplace(co_await std::move(task));
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}
inline QCoro::Task<void> runInto(QCoro::Task<void> task, std::exception_ptr &error, bool &done, QEventLoop &loop)
{
    try {
        co_await std::move(task);
    } catch (...) {
        error = std::current_exception();
    }
    done = true;
    loop.quit();
}
} // namespace detail

// Runs the task to completion on a nested event loop; returns its value or rethrows its failure.
template<class T>
T await(QCoro::Task<T> task)
{
    QEventLoop loop;
    std::exception_ptr error;
    bool done = false;
    if constexpr (std::is_void_v<T>) {
        auto runner = detail::runInto(std::move(task), error, done, loop);
        if (!done)
            loop.exec();
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<T> result;
        auto runner = detail::runInto(std::move(task), result, error, done, loop);
        if (!done)
            loop.exec();
        if (error)
            std::rethrow_exception(error);
        return std::move(*result);
    }
}

// Runs the task to completion and returns the exception it raised, or none.
template<class T>
std::exception_ptr failureOf(QCoro::Task<T> task)
{
    try {
        await(std::move(task));
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

// The exception as E, or none when it is something else.
template<class E>
std::optional<E> as(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        std::rethrow_exception(error);
    } catch (const E &e) {
        return e;
    } catch (...) {
        return std::nullopt;
    }
}

// Checks a repository call's failure against an expected outcome: "ok" (none), "refused:<message>"
// (AppUnknownException with that message and code 404) or "unexpected" (a failure outside the
// AppException family). Records a test failure otherwise.
void expectOutcome(const std::exception_ptr &error, const QString &outcome);

} // namespace TestSupport
