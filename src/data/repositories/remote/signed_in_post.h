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

// The send of a call whose reply must be an object of "status" "1" (statusOneObject(), naming
// `what`), read once and on a worker when the body is large. `reader` makes the records of that
// object, `T reader(const QJsonObject &)`; it touches nothing but its reply.
template<class T, class Reader>
QCoro::Task<T> sendStatusOne(HttpRequest request, const char *what, Reader reader)
{
    const auto read = [what, reader](const ReadReply &replied) -> T {
        return reader(statusOneObject(replied.value, what));
    };
    T records = co_await SignedInRequest::readWithUnchecked<T>(std::move(request), read);
    co_return records;
}

// sendStatusOne of SignedInRequest::buildWithToken(envKey, token, own) (no token: the signed-in
// user's), its failures raised as `variant` classifies them (guardRemote).
template<class T, class Reader>
QCoro::Task<T> postStatusOneGuarded(RemoteFailureVariant variant, QString envKey, QString token, RequestFields own,
                                    const char *what, Reader reader)
{
    auto body = [&]() -> QCoro::Task<T> {
        HttpRequest request = SignedInRequest::buildWithToken(envKey, token, std::move(own));
        T records = co_await sendStatusOne<T>(std::move(request), what, std::move(reader));
        co_return records;
    };
    co_return co_await guardRemote<T>(variant, body);
}
