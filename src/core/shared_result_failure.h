#pragma once

#include "shared_result.h"

#include <exception>

namespace SharedResultFailure {

template<class T>
QCoro::Task<void> catchInto(SharedResult<T> result, std::exception_ptr *failure)
{
    try {
        (void)co_await result.wait();
    } catch (...) {
        *failure = std::current_exception();
    }
}

} // namespace SharedResultFailure

// The failure of a finished result; none while it runs and when it succeeded. The wait of a
// finished result completes at once, so the failure is read without waiting.
template<class T>
[[nodiscard]] std::exception_ptr finishedFailure(const SharedResult<T> &result)
{
    if (!result.hasFailed())
        return {};
    std::exception_ptr failure;
    auto run = SharedResultFailure::catchInto(result, &failure);
    return failure;
}
