#pragma once

#include "platform/http_client.h"
#include "platform/platform_interface.h"

#include <QCoroTask>
#include <QString>

#include <memory>

class PictureDiskCache;

// The network side of the HTTP client and of the image cache: the transfers and the disk cache
// themselves, made with the network module in a library of its own beside the app library
// (platform/network/). The first request loads it, or the start on a worker once the first window
// is up, so that the first window is drawn without the network module and the system libraries
// it needs (Kerberos, the proxy resolver) mapped.
class HttpTransport : public PlatformInterface {
public:
    // HttpClient's requests once it has checked them (not cancelled, credentials only where
    // they may go, no token on a GET or a download; a GET without a form). Throw HttpClientFailure.
    virtual QCoro::Task<HttpReply> post(HttpRequest request) = 0;
    virtual QCoro::Task<HttpReply> get(HttpRequest request) = 0;
    virtual QCoro::Task<HttpReply> download(HttpRequest request, QString filePath) = 0;
    // A disk cache of pictures in `directory`, which exists.
    [[nodiscard]] virtual std::unique_ptr<PictureDiskCache> pictureCache(const QString &directory) = 0;

    // The process's transport, its library loaded on first use (from any thread; a second
    // caller waits for the first); none when the library cannot be loaded, the reason in `error`.
    [[nodiscard]] static HttpTransport *instance(QString *error = nullptr);
    // Loads the library on a worker thread; nobody waits for it.
    static void loadAside();
};

// The transport library's one entry point: the transport, which lives as long as the process.
extern "C" using HttpTransportFactory = HttpTransport * (*)();
