/*
 * Finds the transport library's factory function, calls it once and keeps the resulting transport,
 * or the reason there is none, for the whole process.
 */
#include "http_transport.h"

#include "core/app_workers.h"

#include "app_library_folder.h"

namespace {

constexpr const char *transportFactoryName = "vtx_create_http_transport";

struct LoadedTransport {
    HttpTransport *transport = nullptr;
    QString error;
};

LoadedTransport loadTransport()
{
    // Never unloaded: the transport's replies and coroutines run its code to the process's end.
    const AppLibraryFolder::ResolvedFunction factory = AppLibraryFolder::resolve(
        u"vtx_network", transportFactoryName, QStringLiteral("The network library cannot be located"));
    if (!factory.function)
        return {nullptr, factory.error};
    HttpTransport *transport = reinterpret_cast<HttpTransportFactory>(factory.function)();
    if (!transport)
        return {nullptr, QStringLiteral("The network library made no transport")};
    return {transport, {}};
}

} // namespace

HttpTransport *HttpTransport::instance(QString *error)
{
    // Runs once, with other threads waiting for it. A failure is kept too: later calls return null
    // with the same reason and do not try again.
    static const LoadedTransport loaded = loadTransport();
    if (!loaded.transport && error)
        *error = loaded.error;
    return loaded.transport;
}

void HttpTransport::loadAside()
{
    // Only warms up the static in instance(); the result is picked up by later requests.
    const QFuture<void> loading = AppWorkers::run([] { (void)instance(); });
    Q_UNUSED(loading);
}
