#include "signed_in_request.h"

#include "core/env.h"
#include "data/models/remote/reply_reader.h"

#include <string>

QString SignedInRequest::tokenHeaderValue(const QString &token)
{
    return QStringLiteral("token ") + token;
}

RequestFields SignedInRequest::roleFields(const Session &session)
{
    if (!session.isSignedIn())
        return {};
    return RequestFields{
        {QStringLiteral("loggedin_pid"), session.partnerId},
        {QStringLiteral("loggedin_uid"), session.ownAccount ? QString() : session.userId},
        {QStringLiteral("loggedin_role"), session.role},
    };
}

RequestFields SignedInRequest::fields(RequestFields own)
{
    own.merge(roleFields());
    return own;
}

HttpHeaders SignedInRequest::tokenHeaders()
{
    const Session session = Session::current();
    if (!session.holdsRecord())
        return {};
    return {{QByteArray(tokenHeaderName), tokenHeaderValue(session.token).toUtf8()}};
}

HttpRequest SignedInRequest::build(const QString &envKey, RequestFields own, const HttpForm &extra)
{
    HttpRequest request = buildWithoutRoleFields(envKey);
    fields(std::move(own)).addTo(request.form);
    for (const auto &part : extra.parts()) {
        if (part.fileName.isEmpty())
            request.form.add(part.name, QString::fromUtf8(part.data));
        else
            request.form.addBytes(part.name, part.data, part.fileName, part.contentType);
    }
    return request;
}

HttpRequest SignedInRequest::buildWithoutRoleFields(const QString &envKey, RequestFields own)
{
    HttpRequest request;
    request.url = Env::value(envKey);
    own.addTo(request.form);
    request.headers = tokenHeaders();
    return request;
}

HttpRequest SignedInRequest::buildWithToken(const QString &envKey, const QString &token, RequestFields own)
{
    HttpRequest request = build(envKey, std::move(own));
    if (token.isEmpty())
        return request;
    request.headers.removeIf([](const auto &header) { return header.first == QByteArray(tokenHeaderName); });
    request.headers.append({QByteArray(tokenHeaderName), tokenHeaderValue(token).toUtf8()});
    return request;
}

QCoro::Task<HttpReply> SignedInRequest::send(HttpRequest request)
{
    HttpClient client;
    HttpReply reply = co_await client.post(std::move(request));
    checkErrorInResponse(reply.body);
    co_return reply;
}

QCoro::Task<HttpReply> SignedInRequest::sendUnchecked(HttpRequest request)
{
    HttpClient client;
    HttpReply reply = co_await client.post(std::move(request));
    co_return reply;
}

QCoro::Task<QJsonObject> SignedInRequest::post(QString envKey, RequestFields own)
{
    const HttpReply reply = co_await send(build(envKey, std::move(own)));
    co_return decodeReplyObject(reply.body);
}

void requireOk(const HttpReply &reply, const char *what)
{
    if (reply.statusCode == 200)
        return;
    throw ReplyFormatError(std::string(what) + " answered with HTTP " + std::to_string(reply.statusCode)
                           + " instead of 200");
}

bool isStatusOne(const QJsonObject &reply)
{
    return jsonValueText(reply.value(QLatin1String("status"))) == QLatin1String("1");
}

bool isStatusZero(const QJsonObject &reply)
{
    return jsonValueText(reply.value(QLatin1String("status"))) == QLatin1String("0");
}

void refuseStatusZero(const QJsonObject &reply)
{
    if (isStatusZero(reply))
        checkErrorInResponse(reply);
}

void requireStatusOne(const QJsonObject &reply, const char *what)
{
    if (isStatusOne(reply))
        return;
    checkErrorInResponse(reply);
    throw ReplyFormatError(std::string(what) + " answered with an unexpected status");
}
