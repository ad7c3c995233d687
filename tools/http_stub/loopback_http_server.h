#pragma once

#include "form_data.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class QHttpServer;

struct LoopbackRequest {
    QString path;
    QByteArray method;
    QHash<QByteArray, QByteArray> headers; // names in lower case
    QMap<QString, QString> fields;         // text fields of a form body
    QList<FormDataField> files;            // file fields of a form body
    QByteArray body;

    [[nodiscard]] QByteArray header(const QByteArray &name) const { return headers.value(name.toLower()); }
};

struct LoopbackResponse {
    // How the body goes out: whole with its length, without a length (the end of the body is the
    // end of the connection), or announced whole and broken off after its first half.
    enum class Delivery { whole, withoutLength, breakOffHalfway };

    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    Delivery delivery = Delivery::whole;
    QList<QPair<QByteArray, QByteArray>> headers{}; // more headers, with a whole delivery

    // A redirect to `location` with the given status.
    static LoopbackResponse redirect(const QByteArray &location, int status = 307)
    {
        LoopbackResponse r{status, {}, "text/plain"};
        r.headers.append({"Location", location});
        return r;
    }
    static LoopbackResponse json(const QByteArray &json, int status = 200)
    {
        return {status, json, "application/json"};
    }
    static LoopbackResponse text(const QByteArray &text, int status = 200) { return {status, text, "text/plain"}; }
};

// An HTTP server on 127.0.0.1 with a free port: routes by path, records every request.
class LoopbackHttpServer final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<LoopbackResponse(const LoopbackRequest &)>;

    explicit LoopbackHttpServer(QObject *parent = nullptr);
    ~LoopbackHttpServer() override;

    // Listens on the given port, or a free one for 0, of 127.0.0.1 or another loopback address
    // ("127.0.0.2"). Returns the port, 0 on failure.
    quint16 listen(quint16 port = 0, const QString &address = QStringLiteral("127.0.0.1"));
    [[nodiscard]] quint16 port() const { return m_port; }
    [[nodiscard]] QString url(const QString &path) const;

    void handle(const QString &path, Handler handler);
    // Answers every path without a handler of its own.
    void setFallback(Handler handler) { m_fallback = std::move(handler); }

    [[nodiscard]] const QList<LoopbackRequest> &requests() const { return m_requests; }
    // How many of the requests went to `path`.
    [[nodiscard]] int requestsTo(const QString &path) const
    {
        int n = 0;
        for (const LoopbackRequest &r : m_requests)
            n += r.path == path ? 1 : 0;
        return n;
    }
    [[nodiscard]] LoopbackRequest lastRequest() const
    {
        return m_requests.isEmpty() ? LoopbackRequest{} : m_requests.last();
    }
    void clearRequests() { m_requests.clear(); }

    // A port that nothing listens on, for refused connections.
    static quint16 unusedPort();

Q_SIGNALS:
    void requestReceived(const QString &path);

private:
    std::unique_ptr<QHttpServer> m_server;
    QHash<QString, Handler> m_handlers;
    Handler m_fallback;
    QList<LoopbackRequest> m_requests;
    quint16 m_port = 0;
    QString m_address = QStringLiteral("127.0.0.1");
};
