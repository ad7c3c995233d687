// The catalog's documents and change feed: guides and datasheets by model id from their
// fixtures, and the change poll, which answers only a request with the day's proof of origin.
#include "sample_backend.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>

namespace {

QJsonObject fixtureObject(SampleBackend &backend, const QString &key)
{
    const auto fixture = backend.fixture(key);
    return fixture ? QJsonDocument::fromJson(*fixture).object() : QJsonObject();
}

LoopbackResponse cliGuiGuide(SampleBackend &backend, const LoopbackRequest &request)
{
    const QString modelId = request.fields.value(QStringLiteral("using_part_code"));
    const QString kind = request.fields.value(QStringLiteral("doc_request"));
    const QJsonObject guide = fixtureObject(backend, QStringLiteral("CLI_GUI_API_URL")).value(modelId).toObject().value(kind).toObject();
    // A product without this kind of guide: a reply without sections.
    const QJsonObject message = guide.isEmpty() ? QJsonObject{{QStringLiteral("document_details"), QJsonValue::Null},
                                                              {QStringLiteral("document_section_data"), QJsonArray()}}
                                                : guide;
    const QJsonObject reply{{QStringLiteral("status"), QStringLiteral("1")}, {QStringLiteral("message"), message}};
    return LoopbackResponse::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

LoopbackResponse datasheet(SampleBackend &backend, const LoopbackRequest &request)
{
    const QJsonValue sheet = fixtureObject(backend, QStringLiteral("DATASHEET_API_URL")).value(request.fields.value(QStringLiteral("series")));
    if (!sheet.isObject())
        return LoopbackResponse::json("null");
    return LoopbackResponse::json(QJsonDocument(sheet.toObject()).toJson(QJsonDocument::Compact));
}

QString envValue(const QString &key)
{
    QFile env(QStringLiteral(":/assets/.env"));
    if (!env.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray &line : env.readAll().split('\n')) {
        const int eq = line.indexOf('=');
        if (eq > 0 && QString::fromUtf8(line.left(eq)).trimmed() == key)
            return QString::fromUtf8(line.mid(eq + 1)).trimmed();
    }
    return {};
}

LoopbackResponse changePoll(SampleBackend &backend, const LoopbackRequest &request)
{
    const QString word = envValue(QStringLiteral("VTX_SERVER_SUBSCRIPTION_AUTH_WORD"));
    const QString layout = envValue(QStringLiteral("VTX_SERVER_SUBSCRIPTION_AUTH_DATE_LAYOUT"));
    const QString expected = QString::fromLatin1(
        QCryptographicHash::hash((word + QLocale::c().toString(QDate::currentDate(), layout)).toUtf8(),
                                 QCryptographicHash::Sha256).toHex());
    if (request.fields.value(QStringLiteral("auth")) != expected)
        return SampleBackend::refuse(QStringLiteral("Unauthorised request"));
    const auto fixture = backend.fixture(QStringLiteral("VTX_SERVER_SUBSCRIPTION_API_URL"));
    if (!fixture)
        return SampleBackend::noFixture(QStringLiteral("VTX_SERVER_SUBSCRIPTION_API_URL"));
    return LoopbackResponse::json(*fixture);
}

} // namespace

SAMPLE_BACKEND_HANDLER("CLI_GUI_API_URL", cliGuiGuide);
SAMPLE_BACKEND_HANDLER("DATASHEET_API_URL", datasheet);
SAMPLE_BACKEND_HANDLER("VTX_SERVER_SUBSCRIPTION_API_URL", changePoll);
