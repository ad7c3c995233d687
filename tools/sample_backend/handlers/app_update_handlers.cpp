// The update check and the installer it offers. By default the back-end offers the app's own
// version (so nothing is new); a newer one is set with
//   POST /sample-control/update  version=1.13.0 [omit_length=1] [break_off=1] [wrong_hash=1]
// or, for scripts/run, the environment variable VTX_SAMPLE_OFFER_VERSION. The offer's "url"
// points at a generated installer under /files/app_updates/, its "sha256" at that file's hash;
// the controls send the file without a length, break it off half-way or name a wrong hash.
#include "sample_backend.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace {

const QString kInstallerPath = QStringLiteral("/files/app_updates/update.exe");

QString offeredVersion(SampleBackend &backend)
{
    const QJsonValue set = backend.state().value(QStringLiteral("offeredVersion"));
    if (set.isString())
        return set.toString();
    const QString fromEnvironment = qEnvironmentVariable("VTX_SAMPLE_OFFER_VERSION").trimmed();
    return fromEnvironment.isEmpty() ? QStringLiteral(VTX_SAMPLE_APP_VERSION) : fromEnvironment;
}

bool control(SampleBackend &backend, const QString &name)
{
    return backend.state().value(QStringLiteral("update_") + name).toBool();
}

// A stand-in installer: 2 MiB made from the version, so every version has its own bytes.
QByteArray installerBytes(const QString &version)
{
    const QByteArray line = "VANTORIX Desk sample installer " + version.toUtf8() + "\n";
    QByteArray bytes;
    bytes.reserve(2 * 1024 * 1024 + line.size());
    while (bytes.size() < 2 * 1024 * 1024)
        bytes += line;
    bytes.truncate(2 * 1024 * 1024);
    return bytes;
}

LoopbackResponse checkForUpdate(SampleBackend &backend, const LoopbackRequest &request)
{
    static const QRegularExpression hex64(QStringLiteral("^[0-9a-f]{64}$"));
    if (!hex64.match(request.fields.value(QStringLiteral("auth"))).hasMatch())
        return SampleBackend::refuse(QStringLiteral("Unauthorised request"));
    const QString version = offeredVersion(backend);
    QByteArray hash = QCryptographicHash::hash(installerBytes(version), QCryptographicHash::Sha256).toHex();
    if (control(backend, QStringLiteral("wrong_hash")))
        hash = QCryptographicHash::hash("not the installer", QCryptographicHash::Sha256).toHex();
    const QByteArray host = request.header("host").isEmpty() ? QByteArray("127.0.0.1") : request.header("host");
    QJsonObject offer;
    offer.insert(QStringLiteral("version"), version);
    offer.insert(QStringLiteral("release_note"), QStringLiteral(R"(["Faster catalog synchronisation","Fixes"])"));
    offer.insert(QStringLiteral("url"), QStringLiteral("http://") + QString::fromLatin1(host) + kInstallerPath);
    offer.insert(QStringLiteral("sha256"), QString::fromLatin1(hash));
    offer.insert(QStringLiteral("file_path"), QJsonValue());
    offer.insert(QStringLiteral("env"), QStringLiteral("live"));
    QJsonObject reply;
    reply.insert(QStringLiteral("status"), QStringLiteral("1"));
    reply.insert(QStringLiteral("message"), offer);
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

std::optional<LoopbackResponse> installerOrControl(SampleBackend &backend, const LoopbackRequest &request)
{
    if (request.path == kInstallerPath) {
        LoopbackResponse response{200, installerBytes(offeredVersion(backend)), "application/octet-stream"};
        if (control(backend, QStringLiteral("break_off")))
            response.delivery = LoopbackResponse::Delivery::breakOffHalfway;
        else if (control(backend, QStringLiteral("omit_length")))
            response.delivery = LoopbackResponse::Delivery::withoutLength;
        return response;
    }
    if (request.path != QLatin1String("/sample-control/update"))
        return std::nullopt;
    const QString version = request.fields.value(QStringLiteral("version")).trimmed();
    static const QRegularExpression versionPattern(QStringLiteral(R"(^\d+(\.\d+){0,3}([-+][0-9A-Za-z.+-]+)?$)"));
    if (!version.isEmpty() && !versionPattern.match(version).hasMatch())
        return SampleBackend::refuse(QStringLiteral("Not a version"));
    QJsonObject &state = backend.state();
    if (version.isEmpty())
        state.remove(QStringLiteral("offeredVersion"));
    else
        state.insert(QStringLiteral("offeredVersion"), version);
    for (const QString &name :
         {QStringLiteral("omit_length"), QStringLiteral("break_off"), QStringLiteral("wrong_hash")})
        state.insert(QStringLiteral("update_") + name, request.fields.value(name) == QLatin1String("1"));
    return SampleBackend::ok(QJsonObject{{"version", offeredVersion(backend)}});
}

} // namespace

SAMPLE_BACKEND_HANDLER("CHECK_FOR_UPDATE_API_URL", checkForUpdate);
SAMPLE_BACKEND_PATH_HANDLER(installerOrControl);
