#pragma once

#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/signed_in_request.h"

#include <type_traits>

// The post of a repository call made in the name of the signed-in user whose reply is an object:
// SignedInRequest::build(envKey, own) read by SignedInRequest::readWith (a "status" "0" refused
// with its message, on a worker when the body is large). `reader` makes the records of the
// object, `T reader(const QJsonObject &)`, or of the HTTP reply and the object,
// `T reader(const HttpReply &, const QJsonObject &)`; it touches nothing but its reply.
template<class T, class Reader>
QCoro::Task<T> postSignedIn(QString envKey, RequestFields own, Reader reader)
{
    const auto read = [reader](const ReadReply &replied) -> T {
        if constexpr (std::is_invocable_v<const Reader &, const HttpReply &, const QJsonObject &>)
            return reader(replied.http, replied.object());
        else
            return reader(replied.object());
    };
    T records = co_await SignedInRequest::readWith<T>(SignedInRequest::build(envKey, std::move(own)), read);
    co_return records;
}

// postSignedIn with its failures raised as `variant` classifies them (guardRemote).
template<class T, class Reader>
QCoro::Task<T> postSignedInGuarded(RemoteFailureVariant variant, QString envKey, RequestFields own, Reader reader)
{
    auto body = [&]() -> QCoro::Task<T> {
        T records = co_await postSignedIn<T>(std::move(envKey), std::move(own), std::move(reader));
        co_return records;
    };
    co_return co_await guardRemote<T>(variant, body);
}
