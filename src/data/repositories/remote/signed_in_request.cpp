#include "signed_in_request.h"

#include "core/env.h"
#include "data/models/entities/auth_constant_entity.h"
#include "data/models/entities/role_auth_params_entity.h"
#include "remote_reply.h"

RequestFields SignedInRequest::fields(RequestFields own)
{
    own.merge(RoleAuthParamsEntity::getRoleAuthParams());
    return own;
}

HttpHeaders SignedInRequest::tokenHeaders(const QString &token)
{
    return {{QByteArray(AuthConstantEntity::headerName), AuthConstantEntity::getTokenEncodedString(token).toUtf8()}};
}

HttpRequest SignedInRequest::build(const QString &envKey, RequestFields own, const QString &token,
                                   const HttpForm &extra)
{
    HttpRequest request;
    request.url = Env::value(envKey);
    fields(std::move(own)).addTo(request.form);
    for (const auto &part : extra.parts()) {
        if (part.fileName.isEmpty())
            request.form.add(part.name, QString::fromUtf8(part.data));
        else
            request.form.addBytes(part.name, part.data, part.fileName, part.contentType);
    }
    request.headers = tokenHeaders(token);
    return request;
}

QCoro::Task<HttpReply> SignedInRequest::send(HttpRequest request)
{
    HttpClient client;
    HttpReply reply = co_await client.post(std::move(request));
    checkErrorInResponse(reply.body);
    co_return reply;
}

QCoro::Task<QJsonObject> SignedInRequest::post(QString envKey, RequestFields own, QString token)
{
    const HttpReply reply = co_await send(build(envKey, std::move(own), token));
    co_return decodeReplyObject(reply.body);
}
