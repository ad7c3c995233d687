/*
 * Fetches account manager lists and group partners for the settings. Each method builds a
 * signed-in request, reads the reply through a reader function and runs that inside the standard
 * failure guard. The two user queries differ only in address key and fields, and share
 * fetchUserList() and its lenient reader. The partner query has a strict reader, where one bad
 * element fails the whole call.
 */
#include "settings_remote_repository.h"

#include "data/repositories/remote/remote_failure.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/signed_in_request.h"

#include <QJsonArray>

namespace {

// The "user_list" of a reply as id-to-name entries; elements without both are skipped. A reply
// outside HTTP 200 gives an empty list; a reply of HTTP 200 that is no JSON object fails.
IdNameList userList(const ReadReply &reply)
{
    const QJsonValue &value = reply.value;
    IdNameList list;
    // The status is tested before the shape, so an error page that is not JSON object data gives
    // an empty list instead of a format error.
    if (reply.http.statusCode != 200)
        return list;
    if (!value.isObject())
        throw ReplyFormatError("The account managers reply is not a JSON object");
    // A missing "user_list", or one that is not an array, becomes an empty array and so an empty
    // result.
    const QJsonValue users = value.toObject().value(QLatin1String("user_list"));
    for (const QJsonValue &entry : users.toArray()) {
        // An element that is not an object turns into an empty one, lacks an id and is skipped
        // below.
        const QJsonObject user = entry.toObject();
        const QJsonValue id = user.value(QLatin1String("id")), name = user.value(QLatin1String("name"));
        if (id.isNull() || id.isUndefined() || name.isNull() || name.isUndefined())
            continue;
        const QString key = jsonValueText(id);
        // A repeated id keeps its first position and takes the last name: 7 A, 8 B, 7 C gives 7 C,
        // 8 B. Ids are compared as text, so the number 7 and the text "7" are the same entry.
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
    // The lambda's captures live in the closure, not in its coroutine frame, so `body` must stay
    // alive until the await below ends. Capturing the request by copy lets the closure own it.
    auto body = [request]() -> QCoro::Task<IdNameList> {
        const IdNameList list = co_await SignedInRequest::readWith<IdNameList>(request, userList);
        co_return list;
    };
    IdNameList result = co_await guardRemote<IdNameList>(RemoteFailureVariant::standard, body);
    co_return result;
}

} // namespace

QCoro::Task<IdNameList> SettingsRemoteRepository::getVtxAndChangeAms(VtxAndChangeAmsParamsModel params) const
{
    // The request is built before the guard starts, so an exception thrown here would reach the
    // caller unclassified.
    const HttpRequest request =
        SignedInRequest::build(QStringLiteral("GET_VTX_AND_CHANGE_AMS_API_URL"), RequestFields(params.toFields()));
    IdNameList result = co_await fetchUserList(request);
    co_return result;
}

QCoro::Task<IdNameList> SettingsRemoteRepository::getVtxAMUsers(VtxAmUsersParamsModel params) const
{
    const HttpRequest request =
        SignedInRequest::build(QStringLiteral("GET_VTX_AM_USERS_API_URL"), RequestFields(params.toFields()));
    IdNameList result = co_await fetchUserList(request);
    co_return result;
}

QCoro::Task<QList<ChangeGroupPartnerRemoteModel>> SettingsRemoteRepository::getChangeGroupPartners() const
{
    const HttpRequest request = SignedInRequest::build(QStringLiteral("GET_CHANGE_GROUP_PARTNER_API_URL"));
    auto body = [request]() -> QCoro::Task<QList<ChangeGroupPartnerRemoteModel>> {
        const auto reader = [](const ReadReply &read) -> QList<ChangeGroupPartnerRemoteModel> {
            const HttpReply &reply = read.http;
            const QJsonValue value = read.value;
            // Checked ahead of the shape, so a bad status is reported as such and not as a
            // malformed list.
            requireOk(reply, "The CHANGE group partners");
            if (!value.isArray())
                throw ReplyFormatError("The CHANGE group partners reply is not a list");
            QList<ChangeGroupPartnerRemoteModel> partners;
            for (const QJsonValue &entry : value.toArray()) {
                if (!entry.isObject())
                    throw ReplyFormatError("A CHANGE group partner is not an object");
                partners.append(ChangeGroupPartnerRemoteModel::fromMap(entry.toObject()));
            }
            return partners;
        };
        co_return co_await SignedInRequest::readWith<QList<ChangeGroupPartnerRemoteModel>>(request, reader);
    };
    QList<ChangeGroupPartnerRemoteModel> result =
        co_await guardRemote<QList<ChangeGroupPartnerRemoteModel>>(RemoteFailureVariant::standard, body);
    co_return result;
}
