#include "notification_remote_repository.h"

#include "core/app_exception.h"
#include "data/repositories/remote/signed_in_user.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/repositories/remote/remote_reply.h"
#include "platform/http_client.h"

#include <QJsonArray>

namespace {


} // namespace

QCoro::Task<std::optional<QList<NotificationRemoteModel>>>
NotificationRemoteRepository::getNotifications(NotificationGetNotificationsApiParamsModel params, QString token) const
{
    using Result = std::optional<QList<NotificationRemoteModel>>;
    auto body = [params, token]() -> QCoro::Task<Result> {
        HttpClient client;
        const HttpRequest request =
            SignedInUser::formRequest(QStringLiteral("APP_GET_NOTIFICATIONS_API_URL"), params.toFields(), token);
        const HttpReply reply = co_await client.post(request);
        checkErrorInResponse(reply.body);
        const QJsonObject object = decodeReplyObject(reply.body);
        const QJsonValue data = object.value(QLatin1String("data"));
        if (jsonValueText(object.value(QLatin1String("status"))) != QLatin1String("1") || !data.isArray())
            co_return Result{};
        QList<NotificationRemoteModel> list;
        for (const QJsonValue &entry : data.toArray()) {
            if (!entry.isObject())
                throw ReplyFormatError("A notification of the reply is not an object");
            list.append(NotificationRemoteModel::fromMap(entry.toObject()));
        }
        co_return Result(std::move(list));
    };
    Result result = co_await guardRemote<Result>(RemoteFailureVariant::standard, body);
    co_return result;
}

QCoro::Task<void> NotificationRemoteRepository::markAsRead(NotificationMarkAsReadNotificationsApiParamsModel params,
                                                           QString token) const
{
    auto body = [params, token]() -> QCoro::Task<void> {
        HttpClient client;
        const HttpRequest request =
            SignedInUser::formRequest(QStringLiteral("APP_MARK_AS_READ_NOTIFICATION_API_URL"), params.toFields(), token);
        const HttpReply reply = co_await client.post(request);
        checkErrorInResponse(reply.body);
        const QJsonObject object = decodeReplyObject(reply.body);
        if (jsonValueText(object.value(QLatin1String("status"))) != QLatin1String("1")) {
            const QString message = object.value(QLatin1String("message")).toString();
            throw AppUnknownException(message, 404, message);
        }
    };
    co_await guardRemote<void>(RemoteFailureVariant::standard, body);
}
