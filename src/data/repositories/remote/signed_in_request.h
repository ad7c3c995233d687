#pragma once

#include "platform/http_client.h"
#include "request_fields.h"

#include <QCoroTask>
#include <QJsonObject>

// The one request builder of the signed-in convention, shared by every remote repository:
// the model's own fields, the caller's role fields on top, the token header, a POST with a
// new client to the address under the endpoint's environment key, and the reply test.
// Wrap the call in the repository's guardRemote block.
class SignedInRequest final {
public:
    // The form fields: `own` in order, then the role fields (a role field replaces an own entry
    // of the same key).
    [[nodiscard]] static RequestFields fields(RequestFields own);
    // The "Authorization" header carrying the token.
    [[nodiscard]] static HttpHeaders tokenHeaders(const QString &token);
    // The whole request, ready to post; `extra` parts (files) follow the text fields.
    [[nodiscard]] static HttpRequest build(const QString &envKey, RequestFields own, const QString &token,
                                           const HttpForm &extra = {});

    // Posts, then refuses a reply whose "status" is exactly "0" (AppUnknownException with its
    // "message"). Returns the raw reply for the repository to decode.
    static QCoro::Task<HttpReply> send(HttpRequest request);
    // send(build(...)) and the reply decoded into an object (a text holding JSON included).
    static QCoro::Task<QJsonObject> post(QString envKey, RequestFields own, QString token);
};
