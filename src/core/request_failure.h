#pragma once

#include <QCoroTask>

#include <exception>
#include <type_traits>

// Runs a request and keeps what it threw, for a caller that answers a failure itself:
//
//     const std::exception_ptr error = co_await RequestFailure::of([&] { return send(params); });
//     if (!error) ...
//
// A request with an answer keeps that too:
//
//     RequestFailure::Caught<QList<Entry>> reply = co_await RequestFailure::of([&] { return load(); });
//     if (!reply.error) use(reply.value);
namespace RequestFailure {

// What a request threw (none when it finished) and, when it finished, what it answered; a task
// cannot hand an exception_ptr itself.
template<class Answer>
struct Caught {
    Answer value{};
    std::exception_ptr error;
    operator std::exception_ptr() const { return error; }
};

template<>
struct Caught<void> {
    std::exception_ptr error;
    operator std::exception_ptr() const { return error; }
};

// What the task a request makes answers.
template<class Request>
using AnswerOf = typename std::invoke_result_t<Request &>::value_type;

// Awaits the task `request()` makes; what either threw, or none and the answer once it finished.
template<class Request>
QCoro::Task<Caught<AnswerOf<Request>>> of(Request request)
{
    Caught<AnswerOf<Request>> caught;
    try {
        if constexpr (std::is_void_v<AnswerOf<Request>>)
            co_await request();
        else
            caught.value = co_await request();
    } catch (...) {
        caught.error = std::current_exception();
    }
    co_return caught;
}

} // namespace RequestFailure
