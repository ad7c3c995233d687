// The update check: offers the version kept under "offeredVersion" (the app's own version
// unless a test sets another), for requests with a proof of origin.
#include "sample_backend.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

LoopbackResponse checkForUpdate(SampleBackend &backend, const LoopbackRequest &request)
{
    static const QRegularExpression hex64(QStringLiteral("^[0-9a-f]{64}$"));
    if (!hex64.match(request.fields.value(QStringLiteral("auth"))).hasMatch())
        return SampleBackend::refuse(QStringLiteral("Unauthorised request"));
    const QString version = backend.state().value(QStringLiteral("offeredVersion")).toString(QStringLiteral("1.12.0"));
    QJsonObject offer;
    offer.insert(QStringLiteral("version"), version);
    offer.insert(QStringLiteral("release_note"), QStringLiteral(R"(["Faster catalog synchronisation","Fixes"])"));
    offer.insert(QStringLiteral("url"), QStringLiteral("https://downloads.vantorix.test/desk/update.exe"));
    offer.insert(QStringLiteral("file_path"), QJsonValue());
    offer.insert(QStringLiteral("env"), QStringLiteral("live"));
    QJsonObject reply;
    reply.insert(QStringLiteral("status"), QStringLiteral("1"));
    reply.insert(QStringLiteral("message"), offer);
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

} // namespace

SAMPLE_BACKEND_HANDLER("CHECK_FOR_UPDATE_API_URL", checkForUpdate);
