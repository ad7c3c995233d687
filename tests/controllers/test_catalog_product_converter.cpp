// Many fetched products converted side by side in parts give what converting them one by one in
// order gives: the same records in the same order with each product's own guide flags, and on a
// product that cannot be converted, the records of the products before it and its failure.
#include "controllers/catalog_product_converter.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/catalog/product_remote_model.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/local/catalog/catalog_path_resolver.h"

#include <QTemporaryDir>
#include <QtTest>

class TestCatalogProductConverter : public QObject {
    Q_OBJECT

private slots:
    void partsGiveWhatOneByOneGives_data();
    void partsGiveWhatOneByOneGives();
};

namespace {

const QString webBase = QStringLiteral("http://127.0.0.1:8080/files");

ProductRemoteModel fetched(int i, bool broken)
{
    ProductRemoteModel product;
    product.modelId = QStringLiteral("vx-%1").arg(i);
    product.category = QStringLiteral("Routers %1").arg(i % 3);
    product.image = QStringLiteral("/media/vx-%1.png").arg(i);
    product.uaeStock = QString::number(i);
    product.hardwareSpecification = broken ? QStringLiteral("not a list") : QStringLiteral(R"(["%1 ports"])").arg(i);
    return product;
}

} // namespace

void TestCatalogProductConverter::partsGiveWhatOneByOneGives_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("broken"); // the product that cannot be converted, or -1
    QTest::newRow("none") << 0 << -1;
    QTest::newRow("one part") << 5 << -1;
    QTest::newRow("many parts") << 2000 << -1;
    QTest::newRow("failure in the first part") << 2000 << 3;
    QTest::newRow("failure in a late part, parts after it too") << 2000 << 1700;
}

void TestCatalogProductConverter::partsGiveWhatOneByOneGives()
{
    QFETCH(int, count);
    QFETCH(int, broken);
    QTemporaryDir data;
    QList<ProductRemoteModel> products;
    QList<CatalogProductConverter::GuideFlags> flags;
    for (int i = 0; i < count; ++i) {
        products.append(fetched(i, i == broken));
        CatalogProductConverter::GuideFlags productFlags;
        productFlags.hasDatasheet = i % 2 == 1;
        productFlags.hasGUI = i % 3 == 2;
        flags.append(productFlags);
    }
    if (!flags.isEmpty())
        flags.removeLast(); // past the end of the flags, none are set

    QList<ProductLocalModelV2> expected;
    std::string expectedError;
    CatalogPathResolver paths(data.path());
    try {
        for (int i = 0; i < count; ++i)
            expected.append(CatalogProductConverter::toLocalModel(products.at(i), paths, webBase, flags.value(i)));
    } catch (const ReplyFormatError &error) {
        expectedError = error.what();
    }
    QCOMPARE(expectedError.empty(), broken < 0);

    const CatalogProductConverter::ConvertedProducts converted =
        CatalogProductConverter::toLocalModels(products, flags, data.path(), webBase);
    QCOMPARE(converted.error, expectedError);
    QCOMPARE(converted.records.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        ProductLocalModelV2 record = converted.records.at(i);
        QVERIFY(record.serverUpdatedAt.has_value());
        record.serverUpdatedAt = expected.at(i).serverUpdatedAt;
        QCOMPARE(record.modelId, expected.at(i).modelId);
        QCOMPARE(record.hasDatasheet, expected.at(i).hasDatasheet);
        QCOMPARE(record.savedImagePath, expected.at(i).savedImagePath);
        QVERIFY(record == expected.at(i));
    }
}

QTEST_GUILESS_MAIN(TestCatalogProductConverter)
#include "test_catalog_product_converter.moc"
