/*
 * Turns each incoming request into a plain record, stores and announces it, then lets the handler
 * for its path, or else the fallback, decide the answer. With neither, the answer is a 404 text.
 * The answer is sent in one of three ways, two of which write to the connection piece by piece and
 * close it, so that clients can be tried against bodies of unknown length and broken transfers.
 */
#include "loopback_http_server.h"

#include <QHttpServer>
#include <QMetaEnum>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QHttpServerResponse>
#include <QTcpServer>
#include <QTcpSocket>

LoopbackHttpServer::LoopbackHttpServer(QObject *parent) : QObject(parent), m_server(std::make_unique<QHttpServer>())
{
    // No routes are registered on the Qt server, so every request it parses ends up here and the
    // paths are matched below instead.
    m_server->setMissingHandler([this](const QHttpServerRequest &request, QHttpServerResponder &&responder) {
        LoopbackRequest r;
        r.path = request.url().path();
        r.method = QByteArray(QMetaEnum::fromType<QHttpServerRequest::Method>().valueToKey(int(request.method())));
        // Names are stored in lower case because header() looks them up that way. When a name
        // repeats, the later value replaces the earlier one.
        for (const auto &[name, value] : request.headers())
            r.headers.insert(name.toLower(), value);
        r.body = request.body();
        const QByteArray contentType = r.header("content-type");
        if (contentType.startsWith("multipart/form-data")) {
            for (const FormDataField &f : parseMultipartForm(contentType, r.body)) {
                // A part without a file name counts as text and is decoded as UTF-8; a repeated
                // text name keeps its last value, while files are all kept in order.
                if (f.fileName.isEmpty())
                    r.fields.insert(f.name, QString::fromUtf8(f.data));
                else
                    r.files.append(f);
            }
        }
        // Recorded before the signal and the handler, so both already find this request in
        // requests().
        m_requests.append(r);
        Q_EMIT requestReceived(r.path);

        LoopbackResponse response;
        if (auto it = m_handlers.constFind(r.path); it != m_handlers.cend())
            response = (*it)(r);
        else if (m_fallback)
            response = m_fallback(r);
        else
            response = LoopbackResponse::text("Not Found", 404);
        const auto status = static_cast<QHttpServerResponder::StatusCode>(response.status);
        if (response.delivery == LoopbackResponse::Delivery::whole && !response.headers.isEmpty()) {
            QHttpServerResponse full(response.contentType, response.body, status);
            for (const auto &[name, value] : response.headers)
                full.addHeader(name, value);
            full.write(std::move(responder));
            return;
        }
        if (response.delivery == LoopbackResponse::Delivery::whole) {
            responder.write(response.body, response.contentType, status);
            return;
        }
        QTcpSocket *socket = responder.socket();
        responder.writeStatusLine(status);
        responder.writeHeader("Content-Type", response.contentType);
        responder.writeHeader("Connection", "close");
        QByteArray sent = response.body;
        if (response.delivery == LoopbackResponse::Delivery::breakOffHalfway) {
            // Announces the full size but sends half, rounded down: a 9 byte body is announced as
            // 9 and only 4 bytes go out, so the client sees the transfer end early.
            responder.writeHeader("Content-Length", QByteArray::number(response.body.size()));
            sent = response.body.left(response.body.size() / 2);
        }
        responder.writeBody(sent);
        // Closes once the pending bytes are written. Without a length, this close is what tells
        // the client that the body is complete.
        socket->disconnectFromHost();
    });
}

// Defined here because the header only forward declares QHttpServer, and the unique_ptr needs the
// complete type to delete it.
LoopbackHttpServer::~LoopbackHttpServer() = default;

quint16 LoopbackHttpServer::listen(quint16 port, const QString &address)
{
    m_address = address;
    m_port = m_server->listen(QHostAddress(address), port);
    return m_port;
}

QString LoopbackHttpServer::url(const QString &path) const
{
    return QStringLiteral("http://%1:%2%3").arg(m_address).arg(m_port).arg(path);
}

void LoopbackHttpServer::handle(const QString &path, Handler handler)
{
    m_handlers.insert(path, std::move(handler));
}

quint16 LoopbackHttpServer::unusedPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port. It is released again before returning, so it
    // stays unused only until something else binds it.
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}
