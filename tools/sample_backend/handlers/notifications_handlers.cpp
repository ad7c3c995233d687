// Server notifications per demo account (by user id, "default" for any other), with the ones
// marked as read kept in memory per user for the life of the process.
#include "sample_backend.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

// Returns a demo account's unread notifications and records the ones a user has read. markAsRead
// appends ids to the "notificationsRead" object in the backend state, keyed by the value of
// accountKey; getNotifications reads that list back through readIds and leaves those entries out.
// The fixture itself stays unchanged.
QString accountKey(const LoopbackRequest &request)
{
    const QString user = request.fields.value(QStringLiteral("user_id"));
    return user.isEmpty() ? QStringLiteral("default") : user;
}

QJsonArray readIds(SampleBackend &backend, const QString &account)
{
    return backend.state().value(QStringLiteral("notificationsRead")).toObject().value(account).toArray();
}

LoopbackResponse getNotifications(SampleBackend &backend, const LoopbackRequest &request)
{
    const auto fixture = backend.fixture(QStringLiteral("APP_GET_NOTIFICATIONS_API_URL"));
    if (!fixture)
        return SampleBackend::noFixture(QStringLiteral("APP_GET_NOTIFICATIONS_API_URL"));
    const QJsonObject accounts =
        QJsonDocument::fromJson(*fixture).object().value(QStringLiteral("accounts")).toObject();
    QString account = accountKey(request);
    if (!accounts.contains(account))
        account = QStringLiteral("default");
    // Uses the key before the fallback: unknown users share the default list but keep their own
    // read marks, under the key markAsRead writes.
    const QJsonArray read = readIds(backend, accountKey(request));
    QJsonArray unread;
    for (const QJsonValue &entry : accounts.value(account).toArray()) {
        QJsonObject n = entry.toObject();
        // Ids compare as JSON values, so a number 5 does not match the string "5".
        if (n.value(QStringLiteral("read")).toBool() || read.contains(n.value(QStringLiteral("id"))))
            continue;
        n.remove(QStringLiteral("read"));
        unread.append(n);
    }
    return SampleBackend::ok(unread);
}

LoopbackResponse markAsRead(SampleBackend &backend, const LoopbackRequest &request)
{
    const QJsonDocument ids = QJsonDocument::fromJson(request.fields.value(QStringLiteral("notification_id")).toUtf8());
    // An empty or malformed field parses to a null document and is refused here too.
    if (!ids.isArray())
        return SampleBackend::refuse(QStringLiteral("notification_id must be a JSON array"));
    const QString account = accountKey(request);
    QJsonObject all = backend.state().value(QStringLiteral("notificationsRead")).toObject();
    QJsonArray read = all.value(account).toArray();
    for (const QJsonValue &id : ids.array())
        read.append(id);
    // The JSON values are copies, so both levels must be put back for the marks to last.
    all.insert(account, read);
    backend.state().insert(QStringLiteral("notificationsRead"), all);
    return SampleBackend::ok(QJsonValue(), QStringLiteral("Notification marked as read"));
}

} // namespace

SAMPLE_BACKEND_HANDLER("APP_GET_NOTIFICATIONS_API_URL", getNotifications);
SAMPLE_BACKEND_HANDLER("APP_MARK_AS_READ_NOTIFICATION_API_URL", markAsRead);
