/*
 * Checks how a catalog node's image text becomes a full address. Each data row fills the node's
 * imageUrl, leaves the machine name the same and compares the result of the static imageAddress
 * with the expected text. The base address is an environment variable set once, before the first
 * row runs.
 */
#include "widgets/products/catalog_node_image_widget.h"

#include "data/models/entities/product_sidebar_entity.h"
#include "test_support.h"

#include <QtTest>

class TestCatalogNodeImageWidget : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void imageAddress_data();
    void imageAddress();
};

void TestCatalogNodeImageWidget::initTestCase()
{
    // The joined addresses in the table start with this value, so both must change together.
    TestSupport::setEnvValue(QStringLiteral("VTX_WEB_BASE_URL"), QStringLiteral("http://web.example/base"));
}

void TestCatalogNodeImageWidget::imageAddress_data()
{
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("expected");
    QTest::newRow("relative location") << "media/menu/a.png"
                                       << "http://web.example/base/media/menu/a.png?v=series_null";
    QTest::newRow("leading slash") << "/media/menu/a.png"
                                   << "http://web.example/base/media/menu/a.png?v=series_null";
    QTest::newRow("absolute https kept") << "https://cdn.example/a.png"
                                         << "https://cdn.example/a.png?v=series_null";
    // The scheme matches in either letter case, and its spelling is kept.
    QTest::newRow("absolute http kept") << "HTTP://cdn.example/a.png"
                                        << "HTTP://cdn.example/a.png?v=series_null";
    QTest::newRow("other scheme joined") << "file:///etc/passwd"
                                         << "http://web.example/base/file:///etc/passwd?v=series_null";
    // Whitespace alone gives an empty address, with neither the base nor the ?v= ending.
    QTest::newRow("blank") << "  "
                           << "";
}

void TestCatalogNodeImageWidget::imageAddress()
{
    QFETCH(QString, image);
    QFETCH(QString, expected);
    ProductSidebarTileDataEntity node;
    // The ?v= ending starts with this name in lower case: Series gives series_null.
    node.machineName = QStringLiteral("Series");
    node.imageUrl = image;
    QCOMPARE(CatalogNodeImageWidget::imageAddress(node), expected);
}

QTEST_MAIN(TestCatalogNodeImageWidget)
#include "test_catalog_node_image_widget.moc"
