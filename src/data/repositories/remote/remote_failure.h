#pragma once

#include <QCoroTask>

#include <exception>
#include <type_traits>

// How a remote operation turns what went wrong into the AppException family.
enum class RemoteFailureVariant {
    standard,
    code500,     // socket failures with code 500; family members raised again as AppUnknownException
    clientText,  // refused replies as client failures; socket failures 500; members raised again
    files,       // refused replies as client failures
    service,     // refused replies as client failures; "No Service Found"; the reply's HTTP status
    download,    // as service, and a cancellation is "Download Cancelled"
};

// Classifies `error` by the variant's rules and raises the result.
[[noreturn]] void raiseRemoteFailure(RemoteFailureVariant variant, std::exception_ptr error);

// Runs a repository operation's whole body inside the failure block.
//   co_return co_await guardRemote<T>(RemoteFailureVariant::standard, [&]() -> QCoro::Task<T> { ... });
template<class T, class Body>
QCoro::Task<T> guardRemote(RemoteFailureVariant variant, Body body)
{
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await body();
            co_return;
        } else {
            co_return co_await body();
        }
    } catch (...) {
        error = std::current_exception();
    }
    raiseRemoteFailure(variant, error);
}
