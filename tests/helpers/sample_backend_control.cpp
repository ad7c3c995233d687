/*
 * Steers the running sample back-end by posting forms to it. post() finds the address in the
 * loaded environment, so the back-end must have started first, and waits for the send() coroutine;
 * every failure is logged and returned as no value.
 */
#include "sample_backend_control.h"

#include "core/env.h"
#include "platform/http_client.h"
#include "test_support.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace SampleBackendControl {

namespace {

// Every loopback address of the environment points at the back-end once it has started.
QUrl controlAddress(const QString &area)
{
    for (const QString &key : Env::keys()) {
        QUrl address(Env::value(key));
        if (address.scheme() == QLatin1String("http") && address.host() == QLatin1String("127.0.0.1")) {
            address.setPath(QStringLiteral("/sample-control/") + area);
            address.setQuery(QString());
            return address;
        }
    }
    return {};
}

// Taken by value, so the coroutine owns its arguments while it is suspended.
QCoro::Task<std::optional<QJsonValue>> send(QUrl address, Fields fields)
{
    HttpRequest request(address.toString());
    for (const auto &[name, value] : fields)
        request.form.add(name, value);
    HttpClient client;
    HttpReply reply;
    try {
        reply = co_await client.post(request);
    } catch (const HttpClientFailure &failure) {
        qWarning("sample back-end control %s: %s", qPrintable(address.path()), failure.what());
        co_return std::nullopt;
    }
    const QJsonObject answer = QJsonDocument::fromJson(reply.body).object();
    // A body that is not a JSON object has no status and counts as refused, as does a status sent
    // as the number 1.
    if (answer.value(QStringLiteral("status")).toString() != QLatin1String("1")) {
        qWarning("sample back-end control %s refused: %s", qPrintable(address.path()), reply.body.constData());
        co_return std::nullopt;
    }
    co_return answer.value(QStringLiteral("data"));
}

} // namespace

std::optional<QJsonValue> post(const QString &area, const Fields &fields)
{
    const QUrl address = controlAddress(area);
    if (!address.isValid()) {
        qWarning("sample back-end control: no loopback address in the environment");
        return std::nullopt;
    }
    return TestSupport::await(send(address, fields));
}

bool action(const QString &area, const QString &action)
{
    // An accepted answer without data still counts as true.
    return post(area, {{QStringLiteral("action"), action}}).has_value();
}

} // namespace SampleBackendControl
