#pragma once

#include "platform/http_transport.h"

class QNetworkAccessManager;

// The transport made with the network module. A request without progress reports or a cancel
// token runs on the transfer thread and the calling thread gets its reply whole; any other runs
// on the calling thread. All requests of a thread go through one network manager, so connections
// to the back-end are kept open and reused.
class NetworkHttpTransport final : public HttpTransport {
public:
    QCoro::Task<HttpReply> post(HttpRequest request) override;
    QCoro::Task<HttpReply> get(HttpRequest request) override;
    QCoro::Task<HttpReply> download(HttpRequest request, QString filePath) override;
    [[nodiscard]] std::unique_ptr<PictureDiskCache> pictureCache(const QString &directory) override;

private:
    // The calling thread's shared manager, made on first use and dropped with the thread.
    static QNetworkAccessManager &manager();
};
