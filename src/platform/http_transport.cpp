#include "http_transport.h"

#include <QFileInfo>
#include <QLibrary>
#include <QtConcurrent>

#ifdef _WIN32
#include <windows.h>
#else
#include <dlfcn.h>
#endif

namespace {

constexpr const char *transportFactoryName = "vtx_create_http_transport";

// The folder of the app library, found through the library's own file: neither the working
// folder nor the library path decides which transport library is loaded.
QString appLibraryFolder()
{
#ifdef _WIN32
    HMODULE module = nullptr;
    if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                            reinterpret_cast<LPCWSTR>(&appLibraryFolder), &module))
        return {};
    wchar_t path[MAX_PATH];
    const DWORD length = GetModuleFileNameW(module, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH)
        return {};
    return QFileInfo(QString::fromWCharArray(path, int(length))).absolutePath();
#else
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void *>(&appLibraryFolder), &info) == 0 || !info.dli_fname)
        return {};
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
#endif
}

QString transportLibraryPath()
{
    const QString folder = appLibraryFolder();
    if (folder.isEmpty())
        return {};
#ifdef _WIN32
    return folder + QStringLiteral("/libvtx_network.dll");
#else
    return folder + QStringLiteral("/libvtx_network.so");
#endif
}

struct LoadedTransport {
    HttpTransport *transport = nullptr;
    QString error;
};

LoadedTransport loadTransport()
{
    const QString path = transportLibraryPath();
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
