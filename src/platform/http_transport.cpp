#include "http_transport.h"

#include "app_library_folder.h"

#include <QLibrary>
#include <QtConcurrent>

namespace {

constexpr const char *transportFactoryName = "vtx_create_http_transport";

struct LoadedTransport {
    HttpTransport *transport = nullptr;
    QString error;
};

LoadedTransport loadTransport()
{
    const QString path = AppLibraryFolder::libraryPath(u"vtx_network");
    if (path.isEmpty())
        return {nullptr, QStringLiteral("The network library cannot be located")};
    // Never unloaded: the transport's replies and coroutines run its code to the process's end.
    QLibrary library(path);
    const auto factory = reinterpret_cast<HttpTransportFactory>(library.resolve(transportFactoryName));
    if (!factory)
        return {nullptr, library.errorString()};
    HttpTransport *transport = factory();
    if (!transport)
        return {nullptr, QStringLiteral("The network library made no transport")};
    return {transport, {}};
}

} // namespace

HttpTransport *HttpTransport::instance(QString *error)
{
    static const LoadedTransport loaded = loadTransport();
    if (!loaded.transport && error)
        *error = loaded.error;
    return loaded.transport;
}

void HttpTransport::loadAside()
{
    const QFuture<void> loading = QtConcurrent::run([] { (void)instance(); });
    Q_UNUSED(loading);
}
