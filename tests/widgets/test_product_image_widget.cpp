/*
 * Gives ProductImageWidget products with a saved file, a web address, both or neither, and checks
 * which source it ends up showing: the saved file first, then the network, then the placeholder.
 * The local server sends a red picture while the good file on disk is blue, so one pixel tells the
 * source. Server and folder are set up once, but the image cache and the request log are emptied
 * before each test and data row, because the expected request counts depend on both. The fit test
 * needs no widget and checks the geometry alone.
 */
#include "data/models/local/catalog/product_local_model_v2.h"
#include "loopback_http_server.h"
#include "platform/network_image_cache.h"
#include "widgets/base/product_image_widget.h"

#include <QBuffer>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// PNG loses nothing, so a pixel read back later equals the fill colour exactly. The buffer writes
// straight into the returned bytes.
QByteArray pngBytes(const QColor &color)
{
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

ProductLocalModelV2 product(const QString &modelId, const QString &webImageUrl, std::optional<QString> savedPath = {})
{
    ProductLocalModelV2 p;
    p.modelId = modelId;
    p.webImageUrl = webImageUrl;
    p.savedImagePath = savedPath;
    return p;
}

// The size differs from the 8 × 4 picture, so the size check in sourceChain() shows that the
// widget keeps its box and doesn't take on the picture's size.
ProductImageParams box()
{
    ProductImageParams params;
    params.width = 120;
    params.height = 80;
    params.cornerRadius = 6;
    params.fit = ProductImageFit::cover;
    return params;
}
} // namespace

class TestProductImageWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void sourceChain_data();
    void sourceChain();
    void networkPictureIsServedFromTheCache();
    void onlyImagePlaceholderHasNoText();
    void fitRectangles_data();
    void fitRectangles();

private:
    LoopbackHttpServer m_server;
    QTemporaryDir m_dir;
};

void TestProductImageWidget::initTestCase()
{
    // Moves the standard locations to test folders, so files kept there don't mix with the user's
    // own. It comes before init() first touches the image cache.
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_server.listen() != 0);
    QVERIFY(m_dir.isValid());
    m_server.handle("/img/ok.png", [](const LoopbackRequest &) {
        LoopbackResponse reply;
        reply.body = pngBytes(Qt::red);
        reply.contentType = "image/png";
        return reply;
    });
    m_server.handle("/img/missing.png",
                    [](const LoopbackRequest &) { return LoopbackResponse::json(R"({"message":"no"})", 404); });
    // The address ends in .png but the body is plain text, so the placeholder has to come from the
    // failed decoding and not from an HTTP error.
    m_server.handle("/img/text.png", [](const LoopbackRequest &) { return LoopbackResponse::text("not a picture"); });

    QFile good(m_dir.filePath(QStringLiteral("good.png")));
    QVERIFY(good.open(QIODevice::WriteOnly));
    good.write(pngBytes(Qt::blue));
    good.close();
    QFile corrupt(m_dir.filePath(QStringLiteral("corrupt.png")));
    QVERIFY(corrupt.open(QIODevice::WriteOnly));
    // The file exists and starts like a PNG but can't be decoded, so a mere check that the file is
    // there would not be enough to reach the network fallback.
    corrupt.write("\x89PNG garbage");
    corrupt.close();
}

void TestProductImageWidget::init()
{
    // A picture cached by an earlier row would be shown without a request, and the rows that
    // expect one request would fail.
    NetworkImageCache::instance().clear();
    m_server.clearRequests();
}

void TestProductImageWidget::sourceChain_data()
{
    QTest::addColumn<QString>("address");   // a path on the server, a full address, or blank
    QTest::addColumn<QString>("savedFile"); // a file in the test folder, or empty for none
    QTest::addColumn<int>("expectedShown");
    QTest::addColumn<int>("expectedRequests");
    // An invalid colour marks the rows that expect the placeholder; sourceChain() branches on it.
    QTest::addColumn<QColor>("expectedColor");
    using S = ProductImageWidget::Shown;
    QTest::newRow("saved file") << "/img/ok.png"
                                << "good.png" << int(S::localFile) << 0 << QColor(Qt::blue);
    // No file of this name is ever written, which stands for a saved picture that has since been
    // deleted.
    QTest::newRow("saved file deleted: network") << "/img/ok.png"
                                                 << "gone.png" << int(S::network) << 1 << QColor(Qt::red);
    QTest::newRow("corrupt file: network") << "/img/ok.png"
                                           << "corrupt.png" << int(S::network) << 1 << QColor(Qt::red);
    QTest::newRow("network picture") << "/img/ok.png"
                                     << "" << int(S::network) << 1 << QColor(Qt::red);
    QTest::newRow("404") << "/img/missing.png"
                         << "" << int(S::placeholder) << 1 << QColor();
    QTest::newRow("body is no picture") << "/img/text.png"
                                        << "" << int(S::placeholder) << 1 << QColor();
    // Nothing listens on this port, so the attempt never reaches the test server and its log stays
    // at 0 requests.
    QTest::newRow("connection refused")
        << QStringLiteral("http://127.0.0.1:%1/x.png").arg(LoopbackHttpServer::unusedPort()) << ""
        << int(S::placeholder) << 0 << QColor();
    // An address of spaces counts as no address, so no request goes out.
    QTest::newRow("blank address and no file") << "   "
                                               << "" << int(S::placeholder) << 0 << QColor();
    QTest::newRow("no address, saved file") << ""
                                            << "good.png" << int(S::localFile) << 0 << QColor(Qt::blue);
}

void TestProductImageWidget::sourceChain()
{
    QFETCH(QString, address);
    QFETCH(QString, savedFile);
    QFETCH(int, expectedShown);
    QFETCH(int, expectedRequests);
    QFETCH(QColor, expectedColor);
    // Only addresses that begin with a slash get the server's address in front; the full address
    // and the blank ones go to the widget as they are.
    const QString url = address.startsWith(QLatin1Char('/')) ? m_server.url(address) : address;
    const std::optional<QString> saved = savedFile.isEmpty() ? std::nullopt : std::optional(m_dir.filePath(savedFile));
    ProductImageWidget widget(product(QStringLiteral("M-1"), url, saved), box());
    // A download ends through the event loop, so the state is polled for up to ten seconds. The
    // request count is read after that, when the source is settled.
    QTRY_COMPARE_WITH_TIMEOUT(int(widget.shown()), expectedShown, 10000);
    QCOMPARE(m_server.requests().size(), expectedRequests);
    QCOMPARE(widget.size(), QSize(120, 80));
    if (expectedColor.isValid()) {
        QCOMPARE(widget.picture().pixelColor(0, 0), expectedColor);
        QVERIFY(!widget.placeholder());
    } else {
        QVERIFY(widget.placeholder());
        QCOMPARE(widget.placeholderTooltip(), QStringLiteral("Image Not Found"));
        // A failed or absent address must leave no entry in the cache, or a later widget could
        // take the failure for a picture.
        QVERIFY(!NetworkImageCache::instance().contains(QUrl(url)));
    }
}

// The first widget is destroyed before the second is made, so the picture can't come from a live
// widget. The model ids differ while the address is the same, so the cache has to go by address.
// The count stays at 1, yet the second widget still reports the network as its source.
void TestProductImageWidget::networkPictureIsServedFromTheCache()
{
    const QString url = m_server.url(QStringLiteral("/img/ok.png"));
    {
        ProductImageWidget first(product(QStringLiteral("A"), url), box());
        QTRY_COMPARE(first.shown(), ProductImageWidget::Shown::network);
    }
    QVERIFY(NetworkImageCache::instance().contains(QUrl(url)));
    ProductImageWidget second(product(QStringLiteral("B"), url), box());
    QTRY_COMPARE(second.shown(), ProductImageWidget::Shown::network);
    QCOMPARE(m_server.requests().size(), 1);
    QCOMPARE(second.picture().pixelColor(0, 0), QColor(Qt::red));
}

void TestProductImageWidget::onlyImagePlaceholderHasNoText()
{
    auto params = box();
    params.onlyImage = true;
    ProductImageWidget widget(product(QStringLiteral("C"), QString()), params);
    // There is nothing to load, so the placeholder is expected right after construction, without
    // waiting.
    QCOMPARE(widget.shown(), ProductImageWidget::Shown::placeholder);
    const auto labels = widget.placeholder()->findChildren<QLabel *>();
    // The loop below would pass on an empty list, so at least one label must be there. The text is
    // dropped from the labels only; the tooltip still carries it.
    QVERIFY(!labels.isEmpty()); // the picture
    for (const QLabel *label : labels)
        QVERIFY(label->text() != QStringLiteral("Image Not Found"));
    QCOMPARE(widget.placeholderTooltip(), QStringLiteral("Image Not Found"));
}

void TestProductImageWidget::fitRectangles_data()
{
    QTest::addColumn<int>("fit");
    QTest::addColumn<QRectF>("expected");
    // A 200 × 100 picture in a 100 × 100 box.
    QTest::newRow("cover") << int(ProductImageFit::cover) << QRectF(-50, 0, 200, 100);
    // The width sets the scale, 100 / 200 = 0.5, so the picture is 100 × 50 and is centred at y =
    // (100 - 50) / 2 = 25.
    QTest::newRow("fit width") << int(ProductImageFit::fitWidth) << QRectF(0, 25, 100, 50);
    // The height already fits, so the scale is 1 and x = (100 - 200) / 2 = -50: 50 stick out on
    // either side. Cover gives the same here, as it takes the larger of the two scales.
    QTest::newRow("fit height") << int(ProductImageFit::fitHeight) << QRectF(-50, 0, 200, 100);
    // The picture is too wide for the box, so it shrinks by 0.5 until all of it fits.
    QTest::newRow("scale down") << int(ProductImageFit::scaleDown) << QRectF(0, 25, 100, 50);
}

void TestProductImageWidget::fitRectangles()
{
    QFETCH(int, fit);
    QFETCH(QRectF, expected);
    // The fit travels through the data table as an int and is cast back here.
    QCOMPARE(ProductImageWidget::pictureRect(QSizeF(200, 100), QSizeF(100, 100), ProductImageFit(fit)), expected);
}

QTEST_MAIN(TestProductImageWidget)
#include "test_product_image_widget.moc"
