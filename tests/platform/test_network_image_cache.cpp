#include "core/env.h"
#include "loopback_flood.h"
#include "loopback_http_server.h"
#include "platform/http_client.h"
#include "platform/network_image_cache.h"
#include "test_support.h"
#include "widgets/base/product_image_widget.h"
#include "data/models/local/catalog/product_local_model_v2.h"

#include <QBuffer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A picture server on 127.0.0.1 that answers with a success status and a PNG's first bytes,
// then: stalls with the rest of an announced length never sent, sends bytes without end as fast
// as they are taken, or one byte at a time, never ending.
class HostilePictureServer final : public QObject {
public:
    enum class Pace { stall, flood, trickle };

    explicit HostilePictureServer(Pace pace) : m_pace(pace)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { start(socket); });
        });
        m_server.listen(QHostAddress::LocalHost);
    }
    [[nodiscard]] QString url() const
    {
        return QStringLiteral("http://127.0.0.1:%1/pic.png").arg(m_server.serverPort());
    }

    // Bytes of body handed over; for a flood, what the client read (see LoopbackFlood).
    qint64 sent = 0;

private:
    void start(QTcpSocket *socket)
    {
        socket->readAll();
        if (socket->property("started").toBool())
            return;
        socket->setProperty("started", true);
        if (m_pace == Pace::stall) {
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nContent-Length: 100000\r\n\r\n\x89PNG\r\n");
            sent += 6;
            return;
        }
        socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n\r\n\x89PNG\r\n");
        if (m_pace == Pace::flood) {
            new LoopbackFlood(socket, [this](qint64 piece) { sent += piece; });
            return;
        }
        // The first byte goes with the status line: on a loaded machine the timer's first tick may
        // come after the client's deadline.
        sent += socket->write("x");
        auto *timer = new QTimer(socket);
        QObject::connect(timer, &QTimer::timeout, socket, [this, socket] { sent += socket->write("x"); });
        timer->start(20);
    }

    Pace m_pace;
    QTcpServer m_server;
};

QByteArray cachedPng(const QColor &color)
{
    QImage image(6, 6, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

constexpr qint64 pictureCapForTest = 1024 * 1024;

} // namespace

class TestNetworkImageCache : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void hostileServerGivesNoPicture_data();
    void hostileServerGivesNoPicture();
    void pictureKeptOnDiskForTheNextRun();
    void fetchedOnlyFromConfiguredHostsOrHttps_data();
    void fetchedOnlyFromConfiguredHostsOrHttps();

private:
    QTemporaryDir m_dir;
};

void TestNetworkImageCache::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_dir.isValid());
    Env::loadFromText("VTX_WEB_BASE_URL=http://127.0.0.1:1/files\nLOGIN_API_URL=https://secure.maker.test/api/login\n");
}

void TestNetworkImageCache::cleanup()
{
    HttpClient::setDefaultTransferTimeout({});
    NetworkImageCache::instance().setLimits(0, {});
}

void TestNetworkImageCache::hostileServerGivesNoPicture_data()
{
    QTest::addColumn<int>("pace");
    QTest::newRow("stalls past the transfer time-out") << int(HostilePictureServer::Pace::stall);
    QTest::newRow("endless") << int(HostilePictureServer::Pace::flood);
    QTest::newRow("trickles past the deadline") << int(HostilePictureServer::Pace::trickle);
}

// The cache's own request, and a picture widget over the process's cache: neither crashes nor
// reads past the picture's cap, and the widget shows its placeholder.
void TestNetworkImageCache::hostileServerGivesNoPicture()
{
    QFETCH(int, pace);
    HostilePictureServer server{HostilePictureServer::Pace(pace)};
    HttpClient::setDefaultTransferTimeout(std::chrono::milliseconds(300));
    NetworkImageCache cache(m_dir.filePath(QStringLiteral("hostile")));
    cache.setLimits(pictureCapForTest, std::chrono::milliseconds(1500));
    const std::optional<QImage> picture = TestSupport::await(cache.image(QUrl(server.url())));
    QVERIFY(!picture.has_value());
    QVERIFY(!cache.contains(QUrl(server.url())));
    QVERIFY(server.sent > 0);
    QVERIFY2(server.sent < 8 * pictureCapForTest, qPrintable(QString::number(server.sent)));

    NetworkImageCache::instance().setLimits(pictureCapForTest, std::chrono::milliseconds(1500));
    ProductLocalModelV2 product;
    product.modelId = QStringLiteral("M-1");
    product.webImageUrl = server.url() + QStringLiteral("?widget");
    ProductImageParams params;
    params.width = 60;
    params.height = 40;
    ProductImageWidget widget(product, params);
    QTRY_COMPARE_WITH_TIMEOUT(widget.shown(), ProductImageWidget::Shown::placeholder, 10000);
    QVERIFY(widget.placeholder());
    // The widget's fetch is ended from the UI thread while the network thread reads on until the
    // abort reaches it, which on a loaded machine takes a while; a fetch without the cap would read
    // on until the deadline, many times more.
    QVERIFY2(server.sent < 64 * pictureCapForTest, qPrintable(QString::number(server.sent)));
}

void TestNetworkImageCache::pictureKeptOnDiskForTheNextRun()
{
    LoopbackHttpServer server;
    QVERIFY(server.listen() != 0);
    server.handle(QStringLiteral("/p.png"), [](const LoopbackRequest &) {
        return LoopbackResponse{200, cachedPng(Qt::green), "image/png"};
    });
    const QUrl url(server.url(QStringLiteral("/p.png")));
    const QString folder = m_dir.filePath(QStringLiteral("kept"));
    {
        NetworkImageCache first(folder);
        const std::optional<QImage> fetched = TestSupport::await(first.image(url));
        QVERIFY(fetched.has_value());
        QCOMPARE(fetched->pixelColor(0, 0), QColor(Qt::green));
    }
    QCOMPARE(server.requests().size(), 1);
    NetworkImageCache next(folder);
    QVERIFY(next.contains(url));
    const std::optional<QImage> kept = TestSupport::await(next.image(url));
    QVERIFY(kept.has_value());
    QCOMPARE(kept->pixelColor(0, 0), QColor(Qt::green));
    QCOMPARE(server.requests().size(), 1);
}

void TestNetworkImageCache::fetchedOnlyFromConfiguredHostsOrHttps_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("fetched");
    QTest::newRow("https anywhere") << "https://cdn.partner.test/logo.png" << true;
    QTest::newRow("http on the configured web host") << "http://127.0.0.1:4321/files/a.png" << true;
    QTest::newRow("http on another host") << "http://cdn.partner.test/logo.png" << false;
    QTest::newRow("http on a host configured with https") << "http://secure.maker.test/a.png" << false;
    QTest::newRow("user part") << "https://me:secret@cdn.partner.test/a.png" << false;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("windows share") << "file://host/share/a.png" << false;
    QTest::newRow("relative") << "a.png" << false;
}

void TestNetworkImageCache::fetchedOnlyFromConfiguredHostsOrHttps()
{
    QFETCH(QString, address);
    QFETCH(bool, fetched);
    QCOMPARE(NetworkImageCache::mayFetch(QUrl(address)), fetched);
}

QTEST_MAIN(TestNetworkImageCache)
#include "test_network_image_cache.moc"
