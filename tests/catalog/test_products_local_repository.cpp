/*
 * Runs the local repository of products and open orders against a temporary database: saving,
 * replacing, deleting, updating in part and reading back. The database is opened before each test
 * and both collections are emptied after it, so tests can count records from zero. Repositories
 * are made inside the tests, once the database is open, because one made without it keeps failing.
 * Calls to them are awaited before the next step, as later checks read what earlier calls wrote. A
 * few tests leave the repository out and work on the schema or the model directly.
 */
#include "data/models/local/catalog/open_order_local_model.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_reader.h"
#include "data/store/object_store.h"
#include "data/store/offset_tables.h"
#include "data/store/record_schema.h"

#include "test_support.h"
#include "temporary_database.h"

#include <QtTest>

namespace {

// The partcode has a default so that tests concerned only with model ids can leave it out; the
// replacement test passes its own to tell two versions apart.
ProductLocalModelV2 product(const QString &modelId, const QString &partcode = QStringLiteral("P-1"))
{
    ProductLocalModelV2 p;
    p.modelId = modelId;
    p.partcode = partcode;
    p.webImageUrl = QString();
    return p;
}

// Mixes filled, empty and absent properties on purpose: uaeStock is an empty text, productHistory
// an empty list, and updatedAt is not set at all. The round trip has to keep these three states
// apart.
ProductLocalModelV2 fullProduct()
{
    ProductLocalModelV2 p = product(QStringLiteral("M-100"), QStringLiteral("SW-8P"));
    p.hasCLI = true;
    p.hasDatasheet = true;
    p.webImageUrl = QStringLiteral("https://maker.test/img/sw.png");
    p.savedImagePath = QStringLiteral("/data/products/switch/sw.png");
    p.category = QStringLiteral("Switch");
    p.chinaStock = QStringLiteral("12");
    p.uaeStock = QStringLiteral("");
    p.transitToCnETA = QStringLiteral("2026-01-02|2026-02-03");
    p.chinaStockColor = QStringLiteral("#00D748");
    p.transitToInColor = QStringLiteral("#FFCA00");
    p.indiaStockColor = QStringLiteral("#FF3D57");
    // The second text has characters of three and four bytes in UTF-8, so a length counted in
    // characters instead of bytes would show.
    p.hardwareSpecification =
        QStringList{QStringLiteral("8 ports"), QString::fromUtf8("PoE \xe2\x9c\x93 \xf0\x9f\x98\x80")};
    p.productHistory = QStringList{};
    ProductFilterLocalModel filter;
    filter.partcode = QStringLiteral("SW-8P");
    filter.series = QStringLiteral("Pro");
    filter.speed = QStringList{QStringLiteral("1G"), QStringLiteral("10G")};
    filter.priority = QStringLiteral("1.2.3");
    p.filter = filter;
    StockColorLocalModel colors;
    colors.partCode = QStringLiteral("SW-8P");
    colors.green = QStringLiteral("10");
    // This property is plain text, so something that is no date must come back unchanged instead
    // of being parsed or dropped.
    colors.updatedAt = QStringLiteral("not a date");
    p.stockColor = colors;
    SoftwareSpecificationLocalModel heading;
    heading.type = QStringLiteral("heading2");
    heading.data = QStringLiteral("");
    // The sequences run 9, then 1, so the order of the list and the order by sequence differ.
    // Sorting on the way in or out would fail the round trip.
    heading.sequence = QStringLiteral("9");
    SoftwareSpecificationLocalModel points;
    points.type = QStringLiteral("points");
    points.data = QStringLiteral("[\"VLAN\",\"QoS\"]");
    points.sequence = QStringLiteral("1");
    p.softwareSpecification = QList{heading, points};
    ProductLevelPriceSinglePriceLocalModel usd;
    usd.currency = QStringLiteral("usd");
    usd.symbol = QStringLiteral("$");
    usd.l1 = QStringLiteral("100.5");
    usd.gpl = QStringLiteral("120");
    // Starts as a copy of the first price, so only the currency and the discount differ; mixing up
    // the two entries still shows.
    ProductLevelPriceSinglePriceLocalModel aed = usd.copyWith([](auto &r) {
        r.currency = QStringLiteral("aed");
        r.discount = QStringLiteral("5");
    });
    ProductLevelPriceLocalModel uae;
    uae.country = QStringLiteral("uae");
    uae.iso2 = QStringLiteral("AE");
    uae.prices = {usd, aed};
    ProductPriceV2LocalModel price;
    price.levelPrice = {uae, ProductLevelPriceLocalModel{}};
    price.volumePrice.v3 = QStringLiteral("50");
    p.priceV2 = price;
    // Built in local time and with 8 milliseconds, so both the time zone and the fraction of a
    // second have to survive storing.
    p.serverUpdatedAt = QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 8));
    return p;
}

// Reads raw bytes as a record without any store, which lets a test hand in objects that the
// current schema would not write itself. The id is not part of the bytes and is passed as 0.
template<class T>
T decodeBytes(const QByteArray &bytes)
{
    const auto tables = OffsetTables::compact({&T::storeSchema()});
    return T::storeSchema().deserialize(0, ObjectReader(bytes.constData(), bytes.size()), tables);
}

// Fills one quantity and leaves the others absent. The partcode follows the model id, "A" giving
// "A-P".
OpenOrderLocalModel line(const QString &modelId)
{
    OpenOrderLocalModel l;
    l.modelId = modelId;
    l.partcode = modelId + QStringLiteral("-P");
    l.dubai = QStringLiteral("3");
    return l;
}

QStringList modelIds(const QList<ProductLocalModelV2> &products)
{
    QStringList ids;
    for (const auto &p : products)
        ids.append(p.modelId);
    return ids;
}

} // namespace

class TestProductsLocalRepository final : public QObject {
    Q_OBJECT

private:
    // Shared by all tests, and closed and opened again around each of them.
    TemporaryDatabase m_dir;

private slots:
    void init() { m_dir.open(); }

    void cleanup()
    {
        auto store = AppDatabase::instance();
        // Clears both collections in one write transaction, and does so before close(), as the
        // collections are reached through the open store.
        store->writeTxn([&] {
            store->collection<ProductLocalModelV2>().clear();
            store->collection<OpenOrderLocalModel>().clear();
        });
        store->close();
    }

    void fullProductRoundTripsThroughTheStore()
    {
        ProductsLocalRepository repository;
        const ProductLocalModelV2 original = fullProduct();
        TestSupport::await(repository.saveProductLocalModelV2(original));

        auto stored = TestSupport::await(repository.getProductByIdV2(QStringLiteral("M-100")));
        QVERIFY(stored);
        QVERIFY(stored->id > 0);
        // The store assigns the id, so it is set back to the original's before the two products
        // are compared as a whole.
        QCOMPARE(stored->copyWith([&](auto &r) { r.id = original.id; }), original);
        // Empty texts and lists stay present, absent ones stay absent, list order is kept.
        QCOMPARE(stored->uaeStock, std::optional<QString>(QString()));
        QCOMPARE(stored->productHistory, std::optional<QStringList>(QStringList{}));
        QVERIFY(!stored->filter->category);
        QVERIFY(!stored->updatedAt);
        QCOMPARE(stored->softwareSpecification->at(0).sequence, QStringLiteral("9"));
        QCOMPARE(stored->priceV2->levelPrice.at(0).prices.at(1).currency, QStringLiteral("aed"));
        // Compares the instants as milliseconds, which does not depend on how either value
        // represents its time zone.
        QCOMPARE(stored->serverUpdatedAt->toMSecsSinceEpoch(), original.serverUpdatedAt->toMSecsSinceEpoch());
    }

    void objectsOfAnOlderSchemaReadWithTheDefaults()
    {
        // Static size 2: every property lies beyond the object.
        const QByteArray empty = QByteArray::fromHex("0200");
        const auto read = decodeBytes<ProductLocalModelV2>(empty);
        // Decoding gave the id 0, so it is replaced by the id of a new product; everything else
        // must already equal a default one.
        QCOMPARE(read.copyWith([](auto &r) { r.id = ProductLocalModelV2{}.id; }), ProductLocalModelV2{});
        QCOMPARE(read.modelId, QString());
        QVERIFY(!read.hasGUI);
        QVERIFY(!read.filter && !read.priceV2 && !read.softwareSpecification);

        // The nested record types are decoded by themselves too, since the product above has none
        // of them set and so does not exercise their defaults.
        const auto price = decodeBytes<ProductPriceV2LocalModel>(empty);
        QVERIFY(price.levelPrice.isEmpty());
        QCOMPARE(price.volumePrice, ProductVolumePriceLocalModel{});
        const auto filter = decodeBytes<ProductFilterLocalModel>(empty);
        QCOMPARE(filter, ProductFilterLocalModel{});
        QVERIFY(!filter.speed);
    }

    void unknownPropertyIdsFail_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("past the end") << 57;
        QTest::newRow("negative") << -1;
    }

    void unknownPropertyIdsFail()
    {
        QFETCH(int, id);
        const QByteArray empty = QByteArray::fromHex("0200");
        const auto tables = OffsetTables::compact({&ProductLocalModelV2::storeSchema()});
        // Caught by hand because the message is checked as well as the type: it must name the id
        // asked for, for example "Unknown property with id 57".
        try {
            (void)ProductLocalModelV2::storeSchema().deserializeProp(ObjectReader(empty.constData(), empty.size()), id,
                                                                     tables);
            QFAIL("no failure");
        } catch (const ObjectStoreError &error) {
            QVERIFY(QString::fromUtf8(error.what())
                        .contains(QStringLiteral("Unknown property with id ") + QString::number(id)));
        }
    }

    void resetEmptiesOnlyThePerUserProperties()
    {
        // Every property filled, so a reset that empties too much or too little shows.
        using P = ProductLocalModelV2;
        using Text = std::optional<QString> P::*;
        // Pointers to members let the same loops fill and check the properties. A new text
        // property belongs in one of these two lists, depending on whether reset() is meant to
        // empty it.
        const Text perUser[] = {&P::chinaStock,       &P::uaeStock,        &P::usaStock,       &P::indiaStock,
                                &P::minStock,         &P::transitToUae,    &P::transitToCn,    &P::transitToUsa,
                                &P::transitToIn,      &P::transitToUaeETA, &P::transitToCnETA, &P::transitToInETA,
                                &P::transitToInColor, &P::indiaStockColor, &P::cartonQty,      &P::cartonWeight,
                                &P::productWeight,    &P::hotsell,         &P::uaeOffice,      &P::uaeWh};
        // The stock colours are divided: those for India and for transit to India are emptied with
        // the list above, while those for China and the UAE and the totals are kept.
        const Text kept[] = {&P::onelineDescription,
                             &P::productId,
                             &P::category,
                             &P::subCategory,
                             &P::subSubCategory,
                             &P::savedImagePath,
                             &P::documentDetails,
                             &P::status,
                             &P::chinaStockUpdatedBy,
                             &P::uaeStockUpdatedBy,
                             &P::chinaStockUpdatedOn,
                             &P::uaeStockUpdatedOn,
                             &P::mainCategoryPriority,
                             &P::newCategoryPriority,
                             &P::favourite,
                             &P::rating,
                             &P::uaeStockColor,
                             &P::chinaStockColor,
                             &P::transitToUaeColor,
                             &P::transitToCnColor,
                             &P::totalUaeStockColor,
                             &P::totalChinaStockColor,
                             &P::totalIndiaStockColor};
        ProductLocalModelV2 p = fullProduct();
        // The counter runs on through both loops, giving "user 0" to "user 19" and then "kept 20"
        // to "kept 42". As no two values are equal, a property that took over another's text would
        // be noticed.
        int n = 0;
        for (const Text field : perUser)
            p.*field = QStringLiteral("user %1").arg(n++);
        for (const Text field : kept)
            p.*field = QStringLiteral("kept %1").arg(n++);
        p.hasGUI = true;
        p.productHistory = QStringList{QStringLiteral("2025-01-01 created")};
        p.updatedAt = QDateTime(QDate(2025, 1, 2), QTime(3, 4));
        p.serverUpdatedAt = QDateTime(QDate(2025, 1, 3), QTime(4, 5));
        // The nested records come from fullProduct(). If one were missing there, the test could
        // not tell whether reset() keeps or empties it.
        QVERIFY(p.priceV2 && p.filter && p.stockColor && p.softwareSpecification && p.hardwareSpecification);
        const ProductLocalModelV2 filled = p;

        p.reset();
        // Starts from the filled product and empties just the listed properties and the price, so
        // every other difference made by reset() fails the comparison.
        ProductLocalModelV2 expected = filled;
        for (const Text field : perUser)
            (expected.*field).reset();
        expected.priceV2.reset();
        QCOMPARE(p, expected);
        // A second reset must change nothing more.
        p.reset();
        QCOMPARE(p, expected);
    }

    void newProductReplacesTheStoredOneOfItsModelId()
    {
        ProductsLocalRepository repository;
        TestSupport::await(repository.saveProductLocalModelV2(product(QStringLiteral("M-1"), QStringLiteral("OLD"))));
        const qint64 oldId = TestSupport::await(repository.getProductByIdV2(QStringLiteral("M-1")))->id;
        TestSupport::await(repository.saveProductLocalModelV2(product(QStringLiteral("M-1"), QStringLiteral("NEW"))));

        const auto all = TestSupport::await(repository.getAllProductsV2());
        QCOMPARE(all.size(), 1);
        QCOMPARE(all.at(0).partcode, QStringLiteral("NEW"));
        // The new product gets an id of its own, so an id remembered from before the save no
        // longer leads to this model. Keep the model id instead.
        QVERIFY(all.at(0).id != oldId);
        // Model ids are compared with regard to case: "m-1" does not find "M-1".
        QVERIFY(!TestSupport::await(repository.getProductByIdV2(QStringLiteral("m-1"))));
    }

    void deletionsByModelId()
    {
        ProductsLocalRepository repository;
        // Includes an empty model id and one made of a single space, which the clean-up below must
        // not treat alike.
        TestSupport::await(repository.saveProductsV2({product(QStringLiteral("A")), product(QStringLiteral("B")),
                                                      product(QStringLiteral("C")), product(QString()),
                                                      product(QStringLiteral(" "))}));
        // Deleting a model id that is not stored is no error and leaves the others in place.
        TestSupport::await(repository.deleteProductV2(QStringLiteral("not stored")));
        TestSupport::await(repository.deleteProductV2(QStringLiteral("B")));
        QCOMPARE(modelIds(TestSupport::await(repository.getAllProductsV2())),
                 (QStringList{QStringLiteral("A"), QStringLiteral("C"), QString(), QStringLiteral(" ")}));

        // Both calls run before the check, which thus shows their joint effect: only the product
        // with the empty model id goes, and the one with a space stays.
        TestSupport::await(repository.removeRedundantProductsWithEmptyModelIdV2());
        TestSupport::await(repository.deletePrevVersionsProducts());
        QCOMPARE(modelIds(TestSupport::await(repository.getAllProductsV2())),
                 (QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral(" ")}));

        // The list names what to keep. "A" and the space are deleted because they are missing from
        // it, "C" stays, and "Z" is not created although it is listed.
        TestSupport::await(repository.deleteProductsMissingFrom({QStringLiteral("C"), QStringLiteral("Z")}));
        QCOMPARE(modelIds(TestSupport::await(repository.getAllProductsV2())), QStringList{QStringLiteral("C")});
    }

    void guideDataChangesOnlyFlagsAndRefreshTime()
    {
        ProductsLocalRepository repository;
        TestSupport::await(repository.saveProductLocalModelV2(fullProduct()));
        const auto before = *TestSupport::await(repository.getProductByIdV2(QStringLiteral("M-100")));
        const QDateTime due(QDate(2026, 5, 1), QTime(5, 0));

        TestSupport::await(repository.saveProductGuidesData(false, false, true, QStringLiteral("M-100"), due));
        // An unknown model id must neither add a record nor touch the stored one; the count and
        // the comparison below cover both.
        TestSupport::await(repository.saveProductGuidesData(true, true, true, QStringLiteral("absent"), due));

        const auto all = TestSupport::await(repository.getAllProductsV2());
        QCOMPARE(all.size(), 1);
        // The expected product is the stored one with just these four properties changed, so
        // losing any other through the update would fail here.
        QCOMPARE(all.at(0), before.copyWith([&](auto &r) {
            r.hasCLI = false;
            r.hasDatasheet = false;
            r.hasGUI = true;
            r.updatedAt = due;
        }));
    }

    void openOrdersAreReplacedAsAWhole()
    {
        ProductsLocalRepository repository;
        TestSupport::await(repository.saveOpenOrders({line(QStringLiteral("A")), line(QStringLiteral("B"))}));
        OpenOrderLocalModel bare;
        bare.modelId = QStringLiteral("C");
        // The second save leaves only its own lines: "A" and "B" are gone, and "C" and "D" keep
        // their order. The bare line shows that unset quantities stay absent while its partcode
        // reads as an empty text.
        TestSupport::await(repository.saveOpenOrders({bare, line(QStringLiteral("D"))}));
        const auto lines = TestSupport::await(repository.getOpenOrders());
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).modelId, QStringLiteral("C"));
        QVERIFY(!lines.at(0).dubai && !lines.at(0).china);
        QCOMPARE(lines.at(0).partcode, QString());
        QCOMPARE(lines.at(1).modelId, QStringLiteral("D"));

        // A product is stored beside the open orders, so that clearAll() has something to remove
        // from both collections.
        TestSupport::await(repository.saveProductLocalModelV2(product(QStringLiteral("A"))));
        TestSupport::await(repository.clearAll());
        QVERIFY(TestSupport::await(repository.getOpenOrders()).isEmpty());
        QVERIFY(TestSupport::await(repository.getAllProductsV2()).isEmpty());

        // Needs a fresh line, because after clearAll() the check would pass even if
        // deleteOpenOrders() did nothing.
        TestSupport::await(repository.saveOpenOrders({line(QStringLiteral("E"))}));
        TestSupport::await(repository.deleteOpenOrders());
        QVERIFY(TestSupport::await(repository.getOpenOrders()).isEmpty());
    }

    void repositoryMadeWithoutADatabaseFailsForGood()
    {
        // The repository is made while the database is closed. Opening it afterwards does not help
        // this object: reading and writing both keep failing.
        m_dir.close();
        ProductsLocalRepository orphan;
        m_dir.open();
        QVERIFY(TestSupport::failureOf(orphan.getAllProductsV2()));
        QVERIFY(TestSupport::failureOf(orphan.saveProductLocalModelV2(product(QStringLiteral("A")))));
        // A repository made now works, which shows that the failures above belong to the earlier
        // object and not to the reopened database.
        QVERIFY(TestSupport::await(ProductsLocalRepository().getAllProductsV2()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestProductsLocalRepository)
#include "test_products_local_repository.moc"
