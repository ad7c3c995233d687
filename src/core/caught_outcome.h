#pragma once

// A piece of work's result or what it threw, kept to be handed from the thread that ran it to the
// one that waits for it, and rethrown there.
//
//     CaughtOutcome<int> outcome = caught<int>([&] { return count(); });   // on a pool thread
//     ...
//     const int n = outcome.take();                                  // rethrows what count() threw

#include <exception>
#include <utility>

template<class R>
struct CaughtOutcome {
    R value{};
    std::exception_ptr failure;

    // The value, or what the work threw, rethrown.
    R take()
    {
        if (failure)
            std::rethrow_exception(failure);
        return std::move(value);
    }
};

template<class R, class F>
CaughtOutcome<R> caught(F &&work)
{
    CaughtOutcome<R> outcome;
    try {
        outcome.value = work();
    } catch (...) {
        outcome.failure = std::current_exception();
    }
    return outcome;
}
