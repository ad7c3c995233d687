#include "settings_remote_repository.h"

#include "data/repositories/remote/signed_in_user.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/remote_reply.h"
#include "platform/http_client.h"

#include <QJsonArray>

namespace {


// The "user_list" of a reply as id-to-name entries; elements without both are skipped.
IdNameList userList(const HttpReply &reply)
{
    checkErrorInResponse(reply.body);
    const QJsonValue value = decodeReplyValue(reply.body);
    IdNameList list;
    if (reply.statusCode != 200 || !value.isObject())
        return list;
    const QJsonValue users = value.toObject().value(QLatin1String("user_list"));
    for (const QJsonValue &entry : users.toArray()) {
        const QJsonObject user = entry.toObject();
        const QJsonValue id = user.value(QLatin1String("id")), name = user.value(QLatin1String("name"));
        if (id.isNull() || id.isUndefined() || name.isNull() || name.isUndefined())
            continue;
        const QString key = jsonValueText(id);
        const auto it = std::find_if(list.begin(), list.end(), [&key](const auto &p) { return p.first == key; });
        if (it != list.end())
            it->second = jsonValueText(name);
        else
            list.append({key, jsonValueText(name)});
    }
    return list;
}

QCoro::Task<IdNameList> fetchUserList(HttpRequest request)
{
    auto body = [request]() -> QCoro::Task<IdNameList> {
        HttpClient client;
        const HttpReply reply = co_await client.post(request);
        co_return userList(reply);
    };
    IdNameList result = co_await guardRemote<IdNameList>(RemoteFailureVariant::standard, body);
    co_return result;
}

} // namespace

QCoro::Task<IdNameList> SettingsRemoteRepository::getVtxAndChangeAms(VtxAndChangeAmsParamsModel params,
                                                                     QString token) const
{
    const HttpRequest request = SignedInUser::formRequest(QStringLiteral("GET_VTX_AND_CHANGE_AMS_API_URL"), params.toFields(), token);
    IdNameList result = co_await fetchUserList(request);
    co_return result;
}

QCoro::Task<IdNameList> SettingsRemoteRepository::getVtxAMUsers(VtxAmUsersParamsModel params, QString token) const
{
    const HttpRequest request = SignedInUser::formRequest(QStringLiteral("GET_VTX_AM_USERS_API_URL"), params.toFields(), token);
    IdNameList result = co_await fetchUserList(request);
    co_return result;
}

QCoro::Task<QList<ChangeGroupPartnerRemoteModel>> SettingsRemoteRepository::getChangeGroupPartners(QString token) const
{
    const HttpRequest request = SignedInUser::formRequest(QStringLiteral("GET_CHANGE_GROUP_PARTNER_API_URL"), QList<QPair<QString, QString>>(), token);
    auto body = [request]() -> QCoro::Task<QList<ChangeGroupPartnerRemoteModel>> {
        HttpClient client;
        const HttpReply reply = co_await client.post(request);
        checkErrorInResponse(reply.body);
        const QJsonValue value = decodeReplyValue(reply.body);
        if (reply.statusCode != 200)
            throw ReplyFormatError("The CHANGE group partners could not be loaded");
        if (!value.isArray())
            throw ReplyFormatError("The CHANGE group partners reply is not a list");
        QList<ChangeGroupPartnerRemoteModel> partners;
        for (const QJsonValue &entry : value.toArray()) {
            if (!entry.isObject())
                throw ReplyFormatError("A CHANGE group partner is not an object");
            partners.append(ChangeGroupPartnerRemoteModel::fromMap(entry.toObject()));
        }
        co_return partners;
    };
    QList<ChangeGroupPartnerRemoteModel> result =
        co_await guardRemote<QList<ChangeGroupPartnerRemoteModel>>(RemoteFailureVariant::standard, body);
    co_return result;
}
