#pragma once

#include <QCoroTask>

#include <exception>
#include <type_traits>

// How a remote operation turns what went wrong into the AppException family.
enum class RemoteFailureVariant {
    standard,
    code500,    // socket failures with code 500; family members raised again as AppUnknownException
    clientText, // refused replies as client failures; socket failures 500; members raised again
    files,      // refused replies as client failures
    service,    // refused replies as client failures; "No Service Found"; the reply's HTTP status
    download,   // as service, and a cancellation is "Download Cancelled"
};

// Classifies `error` by the variant's rules and raises the result.
[[noreturn]] void raiseRemoteFailure(RemoteFailureVariant variant, std::exception_ptr error);
// What raiseRemoteFailure() raises for a failure, without raising it.
struct RemoteFailure {
    std::exception_ptr raised;
};
// The failure `error` becomes. One whose reply body is larger than HttpClient::kLargeBodyBytes
// is classified on a worker, where the body is decoded for its message and freed; any other here
// and now.
QCoro::Task<RemoteFailure> remoteFailureOf(RemoteFailureVariant variant, std::exception_ptr error);

// Runs a repository operation's whole body inside the failure block (failures classified by
// remoteFailureOf()):
//
//   auto body = [&]() -> QCoro::Task<Reply> { ... };
//   co_return co_await guardRemote<Reply>(RemoteFailureVariant::standard, body);
//
// The body is taken by reference and must be a named local: g++ 12 destroys an aggregate or
// lambda temporary that appears inside a co_await expression twice. The same holds for every
// coroutine call in this code base: build aggregates (Type{...}) and lambdas as named locals
// before the co_await. Equivalent without the helper:
//
//   try { ...; co_return result; }
//   catch (...) { raiseRemoteFailure(RemoteFailureVariant::standard, std::current_exception()); }
template<class T, class Body>
QCoro::Task<T> guardRemote(RemoteFailureVariant variant, Body &body)
{
    std::exception_ptr error;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await body();
            co_return;
        } else {
            T result = co_await body();
            co_return result;
        }
    } catch (...) {
        error = std::current_exception();
    }
    const RemoteFailure failure = co_await remoteFailureOf(variant, std::move(error));
    std::rethrow_exception(failure.raised);
}
