// The error log: keeps every report (SampleBackend::posts) and accepts those with a proof of origin.
#include "sample_backend.h"

#include <QRegularExpression>

namespace {

LoopbackResponse reportError(SampleBackend &, const LoopbackRequest &request)
{
    static const QRegularExpression hex64(QStringLiteral("^[0-9a-f]{64}$"));
    if (!hex64.match(request.fields.value(QStringLiteral("auth"))).hasMatch())
        return SampleBackend::refuse(QStringLiteral("Unauthorised report"));
    if (request.fields.value(QStringLiteral("exception")).isEmpty())
        return SampleBackend::refuse(QStringLiteral("Empty report"));
    return SampleBackend::ok(QJsonValue(), QStringLiteral("Error logged"));
}

} // namespace

SAMPLE_BACKEND_HANDLER("REPORT_ERROR_LOG_API_URL", reportError);
