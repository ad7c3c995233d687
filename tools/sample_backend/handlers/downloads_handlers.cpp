// The software list: the fixture with its file addresses pointing at this server's /files/.
#include "sample_backend.h"

namespace {

LoopbackResponse softwareList(SampleBackend &backend, const LoopbackRequest &request)
{
    const auto body = backend.fixture(QStringLiteral("DOWNLOADS_SOFTWARE_API_URL"));
    if (!body)
        return SampleBackend::noFixture(QStringLiteral("DOWNLOADS_SOFTWARE_API_URL"));
    const QByteArray host = request.header("host");
    QByteArray reply = *body;
    reply.replace("{{FILES}}", "http://" + host + "/files");
    return LoopbackResponse::json(reply);
}

} // namespace

SAMPLE_BACKEND_HANDLER("DOWNLOADS_SOFTWARE_API_URL", softwareList);
