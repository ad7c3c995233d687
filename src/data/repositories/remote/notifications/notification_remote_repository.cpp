/*
 * Reads the user's notifications and marks them as read, each as a signed-in request with a reader
 * run inside guardRemote. The two calls treat an unsuccessful reply differently: getNotifications
 * returns an empty optional, while markAsRead raises a failure. Callers must therefore test the
 * optional before using the list.
 */
#include "notification_remote_repository.h"

#include "core/app_exception.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/signed_in_request.h"

#include <QJsonArray>

QCoro::Task<std::optional<QList<NotificationRemoteModel>>>
NotificationRemoteRepository::getNotifications(NotificationGetNotificationsApiParamsModel params) const
{
    using Result = std::optional<QList<NotificationRemoteModel>>;
    // The closure owns a copy of params and is kept in a local, so it outlives the coroutine it
    // starts, which reads the captures from it.
    auto body = [params]() -> QCoro::Task<Result> {
        const HttpRequest request =
            SignedInRequest::build(QStringLiteral("APP_GET_NOTIFICATIONS_API_URL"), RequestFields(params.toFields()));
        const auto reader = [](const ReadReply &read) -> Result {
            const QJsonObject object = read.object();
            const QJsonValue data = object.value(QLatin1String("data"));
            // No value is not the same as no notifications: status "1" with an empty "data" array
            // gives an optional holding an empty list, while another status gives one holding
            // nothing.
            if (!isStatusOne(object) || !data.isArray())
                return Result{};
            QList<NotificationRemoteModel> list;
            for (const QJsonValue &entry : data.toArray()) {
                // A single entry of another type fails the whole call, so callers never receive a
                // list with silent gaps.
                if (!entry.isObject())
                    throw ReplyFormatError("A notification of the reply is not an object");
                list.append(NotificationRemoteModel::fromMap(entry.toObject()));
            }
            return Result(std::move(list));
        };
        co_return co_await SignedInRequest::readWith<Result>(request, reader);
    };
    Result result = co_await guardRemote<Result>(RemoteFailureVariant::standard, body);
    co_return result;
}

QCoro::Task<void>
NotificationRemoteRepository::markAsRead(NotificationMarkAsReadNotificationsApiParamsModel params) const
{
    auto body = [params]() -> QCoro::Task<void> {
        const HttpRequest request = SignedInRequest::build(QStringLiteral("APP_MARK_AS_READ_NOTIFICATION_API_URL"),
                                                           RequestFields(params.toFields()));
        const auto reader = [](const ReadReply &read) -> bool {
            const QJsonObject object = read.object();
            // Throws on anything but success; the true returned after it only satisfies the
            // reader's result type and is dropped.
            refuseUnlessStatusOne(object);
            return true;
        };
        co_await SignedInRequest::readWith<bool>(request, reader);
    };
    co_await guardRemote<void>(RemoteFailureVariant::standard, body);
}
