#include "platform/http_client.h"
#include "test_support.h"

#include <QSemaphore>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <memory>

using TestSupport::await;

namespace {

// Answers one request with `body` on a thread of its own, and tells when the request has come
// and when the kernel has taken the whole answer: the thread awaiting the reply can then stay
// busy while the network layer reads the body on.
class PilingServerThread final : public QThread {
public:
    explicit PilingServerThread(QByteArray body) : m_body(std::move(body)) {}
    ~PilingServerThread() override
    {
        quit();
        wait();
    }

    // Starts the server and waits until it listens; its address, empty on failure.
    QString begin()
    {
        start();
        m_listening.acquire();
        return m_port == 0 ? QString() : QStringLiteral("http://127.0.0.1:%1/body").arg(m_port);
    }

    QSemaphore requested;
    QSemaphore written;

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, &server, [&server, this] {
            QTcpSocket *socket = server.nextPendingConnection();
            auto received = std::make_shared<QByteArray>();
            auto left = std::make_shared<qint64>(0);
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [socket, received, left, this] {
                *received += socket->readAll();
                if (!received->contains("\r\n\r\n") || *left > 0)
                    return;
                const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                                        + QByteArray::number(m_body.size()) + "\r\nConnection: close\r\n\r\n";
                *left = head.size() + m_body.size();
                requested.release();
                socket->write(head);
                socket->write(m_body);
            });
            QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [left, this](qint64 bytes) {
                *left -= bytes;
                if (*left == 0)
                    written.release();
            });
        });
        m_port = server.serverPort();
        m_listening.release();
        exec();
    }

private:
    QByteArray m_body;
    quint16 m_port = 0;
    QSemaphore m_listening;
};

std::atomic<qint64> largestPiece{0};
std::atomic<int> loopTurns{0};
std::atomic<int> turnOfLastFullPiece{-1};
std::atomic<int> fullPiecesInThatTurn{0};
std::atomic<int> mostFullPiecesInOneTurn{0};

// Notes each piece the awaiting thread takes, and how many pieces of the largest size it took in
// one turn of its event loop.
void notePiece(qint64 bytes)
{
    largestPiece = std::max(largestPiece.load(), bytes);
    if (bytes < HttpClient::kLargestPieceBytes)
        return;
    const int turn = loopTurns.load();
    fullPiecesInThatTurn = turnOfLastFullPiece.exchange(turn) == turn ? fullPiecesInThatTurn + 1 : 1;
    mostFullPiecesInOneTurn = std::max(mostFullPiecesInOneTurn.load(), fullPiecesInThatTurn.load());
}

} // namespace

class TestHttpReplyBody : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { HttpClient::watchPieces(nullptr); }
    void pileIsTakenInBoundedSteps();
};

// A large body that piled up while the awaiting thread was busy reaches the caller whole and byte
// for byte, taken from the network layer in bounded pieces over several turns of the event loop
// (one copy of the pile would hold the thread for as long as it takes to fill that many pages).
void TestHttpReplyBody::pileIsTakenInBoundedSteps()
{
    constexpr qsizetype bodyBytes = qsizetype(32) * 1024 * 1024;
    QByteArray body(bodyBytes, Qt::Uninitialized);
    for (qsizetype i = 0; i < bodyBytes; ++i)
        body[i] = char('a' + (i * 7 + i / 4093) % 26);
    PilingServerThread server(body);
    HttpRequest request(server.begin());
    QVERIFY(!request.url.isEmpty());
    request.maxReplyBytes = 2 * bodyBytes;

    largestPiece = 0;
    mostFullPiecesInOneTurn = 0;
    HttpClient::watchPieces(notePiece);
    QTimer turns;
    turns.setInterval(0);
    QObject::connect(&turns, &QTimer::timeout, [] { ++loopTurns; });
    turns.start();

    HttpClient client;
    QCoro::Task<HttpReply> reading = client.get(request);
    QTRY_VERIFY_WITH_TIMEOUT(server.requested.available() > 0, 60000);
    // Busy until the whole body has left the server: the network layer has read all of it but
    // what the loopback connection still holds, and it waits here in one pile.
    QVERIFY(server.written.tryAcquire(1, 120000));
    const HttpReply reply = await(std::move(reading));

    QCOMPARE(reply.statusCode, 200);
    QCOMPARE(reply.body.size(), body.size());
    QVERIFY(reply.body == body);
    QVERIFY2(largestPiece.load() <= HttpClient::kLargestPieceBytes,
             qPrintable(QStringLiteral("a piece of %1 bytes was taken at once").arg(largestPiece.load())));
    // A step a turn: the reading as it goes on and the last reading after the reply finished may
    // each take one in the same turn, never a pile at once.
    QVERIFY2(mostFullPiecesInOneTurn.load() <= 3,
             qPrintable(QStringLiteral("%1 pieces were taken in one turn").arg(mostFullPiecesInOneTurn.load())));
}

QTEST_GUILESS_MAIN(TestHttpReplyBody)
#include "test_http_reply_body.moc"
