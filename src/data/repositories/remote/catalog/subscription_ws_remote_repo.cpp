/*
 * Sends the catalog change poll and reads the change stamps from its reply. The caller supplies
 * the complete form; authKeyFor() computes the day's proof separately, and getUpdatedData() does
 * not add it by itself.
 */
#include "subscription_ws_remote_repo.h"

#include "core/env.h"
#include "data/models/remote/catalog/subscription_ws_remote_model.h"
#include "data/repositories/remote/remote_failure.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/remote/signed_in_request.h"
#include "functions/hash_password.h"
#include "platform/http_client.h"

#include <QDate>
#include <QLocale>

QString SubscriptionWsRemoteRepo::authKeyFor(const QDate &day)
{
    const QString word = Env::value(QStringLiteral("VTX_SERVER_SUBSCRIPTION_AUTH_WORD"));
    const QString layout = Env::value(QStringLiteral("VTX_SERVER_SUBSCRIPTION_AUTH_DATE_LAYOUT"));
    // The word comes first, then the day, with no separator. The C locale keeps the day's text
    // independent of the user's language, which would otherwise change the hash.
    return hashPassword(word + QLocale::c().toString(day, layout));
}

QCoro::Task<SubscriptionWsRemoteModel> SubscriptionWsRemoteRepo::getUpdatedData(QMap<QString, QString> form)
{
    auto body = [&]() -> QCoro::Task<SubscriptionWsRemoteModel> {
        HttpRequest request = SignedInRequest::buildBare(QStringLiteral("VTX_SERVER_SUBSCRIPTION_API_URL"));
        for (auto it = form.cbegin(); it != form.cend(); ++it)
            request.form.add(it.key(), it.value());
        const auto reader = [](const ReadReply &read) -> SubscriptionWsRemoteModel {
            const HttpReply &reply = read.http;
            const QJsonObject object = read.object();
            // Either sign of success is enough, but `data` must be an object in both cases: a
            // reply with HTTP 200 and no `data` is refused, while another HTTP status passes when
            // the body's status is one and `data` is present.
            const bool accepted = reply.statusCode == 200 || isStatusOne(object);
            const QJsonValue data = object.value(QStringLiteral("data"));
            if (!accepted || !data.isObject())
                throw ReplyFormatError("The change poll's reply holds no change stamps");
            SubscriptionWsRemoteModel changes = SubscriptionWsRemoteModel::fromMap(data.toObject());
            return changes;
        };
        co_return co_await SignedInRequest::readWith<SubscriptionWsRemoteModel>(request, reader);
    };
    SubscriptionWsRemoteModel changes =
        co_await guardRemote<SubscriptionWsRemoteModel>(RemoteFailureVariant::standard, body);
    co_return changes;
}
