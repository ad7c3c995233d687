#pragma once

#include <QCoroTask>

#include <exception>

// Runs a request and keeps what it threw, for a caller that answers a failure itself:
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

} // namespace RequestFailure
