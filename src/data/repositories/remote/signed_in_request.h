#pragma once

#include "core/session.h"
#include "data/models/remote/params/request_fields.h"
#include "platform/http_client.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QJsonValue>

#include <functional>
#include <optional>
#include <utility>

// A reply read once: the HTTP reply as it came and its body decoded (a text holding JSON
// included). Readers take their records from `value`; nothing decodes the body again. A reader
// sees it only while it reads: above SignedInRequest::decodeAsideBytes on a worker, which frees
// the tree and the body afterwards.
struct ReadReply {
    HttpReply http;
    QJsonValue value;
    // The decoded body as an object; a ReplyFormatError when it is none.
    [[nodiscard]] QJsonObject object() const;
};

#include <functional>

// The one request builder for requests made in the name of the signed-in user. Everything it
// adds comes from Session::current() at the moment the request is built:
// - the role fields "loggedin_pid", "loggedin_uid" (empty for administrator and partner
//   accounts) and "loggedin_role", only while signed in (not while a sign-in is under way);
// - the header "Authorization" with "token", a space and the token, while a record is held
//   (signed in, or a sign-in fetching its data); none when signed out.
// Wrap the call in the repository's guardRemote block.
class SignedInRequest final {
public:
    static constexpr const char *tokenHeaderName = "Authorization";
    // "token", one space and the token.
    [[nodiscard]] static QString tokenHeaderValue(const QString &token);

    // The role fields of a session; none unless it is signed in.
    [[nodiscard]] static RequestFields roleFields(const Session &session = Session::current());
    // `own` in order, then the role fields on top (a role field replaces an own entry of the same key).
    [[nodiscard]] static RequestFields fields(RequestFields own);
    // The token header of the current session; none while no record is held.
    [[nodiscard]] static HttpHeaders tokenHeaders();

    // The most bytes the reply of the call under `envKey` may have, fitted to what it can return:
    // the catalog the most, a page of leads a few MB, a single record or acknowledgement least.
    [[nodiscard]] static qint64 replyCapFor(const QString &envKey);

    // The request to the address under `envKey` with its reply cap and nothing else: for calls
    // made without a session, whose fields are their own.
    [[nodiscard]] static HttpRequest buildBare(const QString &envKey);
    // The whole request to the address under `envKey`, with its reply cap: own fields, role fields, the `extra`
    // parts (files) after them, and the token header.
    [[nodiscard]] static HttpRequest build(const QString &envKey, RequestFields own = {}, const HttpForm &extra = {});
    // As build(), without role fields: calls that name the caller in fields of their own or not
    // at all (sign-out, the product list).
    [[nodiscard]] static HttpRequest buildWithoutRoleFields(const QString &envKey, RequestFields own = {});
    // As build(), with the token header carrying `token` when one is given (a caller acting
    // under a token of its own), the session's otherwise.
    [[nodiscard]] static HttpRequest buildWithToken(const QString &envKey, const QString &token,
                                                    RequestFields own = {});

    // Posts, then refuses a reply whose "status" is exactly "0" (AppUnknownException with its
    // "message"). Returns the raw reply for the repository to decode.
    static QCoro::Task<HttpReply> send(HttpRequest request);
    // Posts without the refusal test, for calls whose own tests of "status" come first.
    static QCoro::Task<HttpReply> sendUnchecked(HttpRequest request);
    // send(build(envKey, own)) and the reply decoded into an object (a text holding JSON included),
    // for a caller that keeps the object itself; records are read with readWith().
    static QCoro::Task<QJsonObject> post(QString envKey, RequestFields own = {});

    // Bodies larger than this are decoded, and their records read, on a worker: the window keeps
    // drawing while a large list is read.
    static constexpr qsizetype decodeAsideBytes = HttpClient::kLargeBodyBytes;
    // Reads an HTTP reply already received: one decode, the refusal test when `refuse`, then
    // `reader` on the decoded reply; above decodeAsideBytes all of it on a worker, so the record
    // readers of a large list never run on the UI thread, and the decoded tree and the body (unless
    // the caller still shares it) are freed there too. `reader` touches nothing but its reply.
    static QCoro::Task<void> readReceived(HttpReply reply, bool refuse, std::function<void(const ReadReply &)> reader);
    // Posts and reads as readReceived(), with the refusal test (a reply whose "status" is exactly
    // "0" is refused: AppUnknownException with its "message"; a body that is not JSON is a
    // ReplyFormatError): the records `reader` makes of the reply, `T reader(const ReadReply &)`.
    // The records are handed back; the tree they were read from never reaches the caller.
    template<class T, class Reader>
    static QCoro::Task<T> readWith(HttpRequest request, Reader reader);
    // As readWith(), without the refusal test, for calls whose own tests of "status" come first.
    template<class T, class Reader>
    static QCoro::Task<T> readWithUnchecked(HttpRequest request, Reader reader);

private:
    template<class T, class Reader>
    static QCoro::Task<T> readRecords(HttpRequest request, bool refuse, Reader reader);
};

template<class T, class Reader>
QCoro::Task<T> SignedInRequest::readRecords(HttpRequest request, bool refuse, Reader reader)
{
    HttpReply reply = co_await sendUnchecked(std::move(request));
    std::optional<T> records;
    std::function<void(const ReadReply &)> fill = [&records, &reader](const ReadReply &read) {
        records.emplace(reader(read));
    };
    // The body goes with the reading: a large one is let go on the worker that read it.
    co_await readReceived(std::move(reply), refuse, fill);
    co_return std::move(*records);
}

template<class T, class Reader>
QCoro::Task<T> SignedInRequest::readWith(HttpRequest request, Reader reader)
{
    T records = co_await readRecords<T>(std::move(request), true, std::move(reader));
    co_return records;
}

template<class T, class Reader>
QCoro::Task<T> SignedInRequest::readWithUnchecked(HttpRequest request, Reader reader)
{
    T records = co_await readRecords<T>(std::move(request), false, std::move(reader));
    co_return records;
}

// The success test of calls that need HTTP 200 exactly: any other status (another 2xx; the
// client already refuses the rest) fails with a ReplyFormatError naming `what` and the status.
// It is no AppException: callers treat it as an unexpected failure.
void requireOk(const HttpReply &reply, const char *what);

// The one success rule of the back-end's replies: "status", read as text (jsonValueText), is
// exactly "1". isStatusOne() only tells; requireStatusOne() passes on "1", raises the refusal
// (AppUnknownException with the reply's "message") on exactly "0", and raises a ReplyFormatError
// naming `what` on anything else ("10", "-1", " 1", true, none): an unexpected reply, never a
// success.
[[nodiscard]] bool isStatusOne(const QJsonObject &reply);
void requireStatusOne(const QJsonObject &reply, const char *what);
// A call's decoded reply held to the rules above: "status" "0" refused with its message, an
// object required (a ReplyFormatError naming `what`), then requireStatusOne(); the object.
[[nodiscard]] QJsonObject statusOneObject(const QJsonValue &decoded, const char *what);
// The rule of calls whose reply is read unless refused: "status", read as text, exactly "0"
// raises the refusal (AppUnknownException with the reply's "message"); any other status, or
// none, passes and the reply is read.
void refuseStatusZero(const QJsonObject &reply);
// The refusal half of the same rule, for calls that word their own refusal: "status", read as
// text, is exactly "0".
[[nodiscard]] bool isStatusZero(const QJsonObject &reply);

// The failures a call words itself, for the success rule below: `refused` for a status of exactly
// "0", `unknown` for any other that is not "1". Each throws.
struct StatusFailures {
    std::function<void(const QJsonObject &reply)> refused;
    std::function<void(const QJsonObject &reply)> unknown;
};
// The success rule with the call's own failures: "1" passes, "0" raises `refused`, anything else
// `unknown`. A failure that throws nothing still fails the call (ReplyFormatError).
void requireStatusOne(const QJsonObject &reply, const StatusFailures &failures);
// The refusal of calls that take the reply's "message" as it is, read as text:
// AppUnknownException with that text and status code 404.
[[noreturn]] void throwRefusal(const QJsonObject &reply);
// The success rule of the partner panel's calls: "1" passes; a status holding a "0" anywhere
// ("0", "10", "-0") is a refusal (throwRefusal); anything else a ReplyFormatError naming `what`.
void requireStatusOneRefusingAnyZero(const QJsonObject &reply, const char *what);
// The rule of calls that take every status but "1" as a refusal: AppUnknownException with the
// reply's "message" when it is a text (else an empty one) and status code 404.
void refuseUnlessStatusOne(const QJsonObject &reply);
