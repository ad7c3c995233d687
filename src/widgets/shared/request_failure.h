#pragma once

#include <QCoroTask>
#include <QString>

#include <exception>
#include <functional>

// Runs a request and keeps what it threw, for an action that answers a failure itself:
//
//     const std::exception_ptr error = co_await RequestFailure::of([&] { return send(params); });
//     if (!error) ...
namespace RequestFailure {

// What a request threw (none when it finished); a task cannot hand an exception_ptr itself.
struct Caught {
    std::exception_ptr error;
    operator std::exception_ptr() const { return error; }
};

// Awaits the task `request()` makes; what either threw, or none once it finished.
template<class Request>
QCoro::Task<Caught> of(Request request)
{
    try {
        co_await request();
    } catch (...) {
        co_return Caught{std::current_exception()};
    }
    co_return Caught{};
}

// Whether the app shows itself busy while a request runs.
enum class Busy { no, app };

// Awaits the task `request()` makes, the app busy while it runs where `busy` says so. A failure
// is reported under `library` and `purpose` and told as "something went wrong" once the app is
// no longer busy. Whether the request went through.
QCoro::Task<bool> sent(std::function<QCoro::Task<void>()> request, QString library, QString purpose,
                       Busy busy = Busy::no);

} // namespace RequestFailure
