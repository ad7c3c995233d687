// The catalog set-up as a pipeline stores and shows exactly what the set-up made one step after the
// other: every fetched product converted in reply order, the work items made, the shown products
// that stay merged in, the whole sorted into catalog order as the catalog is made, and that
// catalog's bytes stored in one batch. Both run on the same replies into stores that hold the same
// products before, and give the same ids, stored bytes, catalog order and work items, or the same
// failure with nothing stored.
#include "controllers/catalog/catalog_setup_pipeline.h"
#include "controllers/catalog_product_converter.h"
#include "core/app_workers.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/remote/catalog/product_remote_model.h"
#include "data/models/remote/reply_reader.h"
#include "data/repositories/local/catalog/catalog_path_resolver.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "functions/product_priority_order.h"

#include "test_support.h"

#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

using TestSupport::await;

namespace {

const QString webBase = QStringLiteral("http://127.0.0.1:8080/files");

// What a reply and the state before it hold, by name: each row of the table builds one.
struct Shape {
    int fetched = 0;
    // Fetched products whose model id is that of an earlier one (the later takes its place).
    QList<int> repeats = {};
    // Fetched products with a blank model id ("" and blanks alone, in turn).
    QList<int> blanks = {};
    // The fetched product that cannot be converted, or -1.
    int broken = -1;
    // Products stored before, the first of them also fetched (so replaced).
    int stored = 0;
    // Products shown before that this fetch does not serve (they stay), some with store ids.
    int shownOnly = 0;
    bool signIn = false;
    bool signedOut = false;
    // Threads of the shared pool while the pipeline runs (0: as the machine gives): with two, one
    // lane converts beside the writer, which converts parts of its own while it waits.
    int poolThreads = 0;
};

ProductRemoteModel fetched(int i, const Shape &shape)
{
    ProductRemoteModel product;
    product.modelId = QStringLiteral("vx-%1").arg(i, 5, 10, QLatin1Char('0'));
    if (shape.repeats.contains(i))
        product.modelId = QStringLiteral("vx-%1").arg(i / 2, 5, 10, QLatin1Char('0'));
    if (shape.blanks.contains(i))
        product.modelId = i % 2 ? QStringLiteral("  ") : QString();
    product.partcode = product.modelId.toUpper();
    product.category = QStringLiteral("Routers %1").arg(i % 3);
    product.image = i % 5 == 4 ? QString() : QStringLiteral("/media/vx-%1.png").arg(i);
    product.uaeStock = QString::number(i);
    product.cartonQty = QString::number(i % 4);
    product.hardwareSpecification =
        i == shape.broken ? QStringLiteral("not a list") : QStringLiteral(R"(["%1 ports"])").arg(i);
    // Dotted priorities out of reply order, many equal (kept in their order), some without any.
    if (i % 7 != 6) {
        ProductFilterRemoteModel filter;
        filter.modelId = product.modelId;
        if (i % 11 != 10)
            filter.priority = QStringLiteral("%1.%2").arg(i % 4 + 1).arg((i * 7) % 13);
        product.filter = filter;
    }
    return product;
}

CatalogSetupPipeline::ProductSetup setupOf(int i, const Shape &shape, const QDateTime &now)
{
    CatalogSetupPipeline::ProductSetup setup;
    setup.flags.hasDatasheet = i % 2 == 1;
    setup.flags.hasCLI = i % 3 == 0;
    setup.due = i % 4 != 0;
    if (!setup.due)
        setup.updatedAt = now.addDays(1);
    if (shape.signIn) {
        setup.keepsStoredImage = true;
        if (i % 3 == 1)
            setup.storedImagePath = QStringLiteral("/data/products/routers/vx-%1.png").arg(i);
    }
    return setup;
}

ProductLocalModelV2 storedBefore(const QString &modelId, int i)
{
    ProductLocalModelV2 product;
    product.modelId = modelId;
    product.partcode = QStringLiteral("OLD-%1").arg(i);
    ProductFilterLocalModel filter;
    filter.priority = QStringLiteral("%1").arg(9 - i % 9);
    product.filter = filter;
    return product;
}

// The set-up one step after the other, as it ran before it became a pipeline.
struct Reference {
    ProductsCatalogMap catalog;
    QList<ProductProcessEntry> queue;
};

Reference referenceSetup(ObjectStore &store, const CatalogSetupPipeline::Input &in)
{
    QList<ProductLocalModelV2> snapshot = in.shown.values().toList();
    QList<ProductLocalModelV2> converted;
    CatalogPathResolver paths(in.dataFolder);
    for (qsizetype i = 0; i < in.products.size(); ++i)
        converted.append(CatalogProductConverter::toLocalModel(in.products.at(i), paths, in.webBaseUrl,
                                                               in.setups.at(i).flags, in.builtAt));
    Reference out;
    const qsizetype firstNew = snapshot.size();
    for (qsizetype i = 0; i < in.products.size(); ++i) {
        const CatalogSetupPipeline::ProductSetup &setup = in.setups.at(i);
        ProductLocalModelV2 record = converted.at(i);
        if (setup.keepsStoredImage) {
            record.webImageUrl.clear();
            record.savedImagePath = setup.storedImagePath;
        }
        record.updatedAt = setup.updatedAt;
        if (in.queues) {
            ProductProcessEntry entry;
            entry.modelId = record.modelId;
            entry.canUpdateByTime = setup.due;
            if (!record.webImageUrl.isEmpty())
                entry.imageUrl = record.webImageUrl;
            entry.savedPath = record.savedImagePath;
            entry.category = in.products.at(i).category;
            entry.hasCLI = record.hasCLI;
            entry.hasGUI = record.hasGUI;
            entry.hasDatasheet = record.hasDatasheet;
            entry.updatedAt = record.updatedAt;
            out.queue.append(entry);
        }
        if (in.stripsSignedInData)
            record.reset();
        snapshot.append(record);
    }
    QList<ProductLocalModelV2> merged;
    for (qsizetype i = 0; i < snapshot.size(); ++i) {
        const ProductLocalModelV2 &record = snapshot.at(i);
        if (i < firstNew && in.replaced.contains(record.modelId))
            continue;
        if (!record.modelId.trimmed().isEmpty())
            merged.append(record);
    }
    for (const qsizetype position : ProductPriorityOrder::catalogOrder(merged))
        out.catalog.insert(merged.at(position));
    const EncodedBatch encoded = out.catalog.encodedAll();
    auto products = store.collection<ProductLocalModelV2>();
    store.writeTxn([&] { products.putEncoded(encoded); });
    return out;
}

struct StoredRow {
    qint64 id = 0;
    QByteArray bytes;
    bool operator==(const StoredRow &) const = default;
};

QList<StoredRow> storedRows(ObjectStore &store)
{
    const EncodedBatch batch = store.collection<ProductLocalModelV2>().readEncoded();
    QList<StoredRow> rows;
    for (const EncodedObject &object : batch.objects)
        rows.append({object.id, batch.buffer.mid(object.offset, object.length)});
    return rows;
}

QByteArray bytesAt(const ProductsCatalogMap &catalog, qsizetype i)
{
    const ProductsCatalogMap::Entry &entry = catalog.entryAt(i);
    return catalog.bytes().mid(entry.offset, entry.length);
}

} // namespace

class TestCatalogSetupPipeline : public QObject {
    Q_OBJECT

private slots:
    void pipelineGivesWhatTheStepsGave_data();
    void pipelineGivesWhatTheStepsGave();
};

void TestCatalogSetupPipeline::pipelineGivesWhatTheStepsGave_data()
{
    QTest::addColumn<Shape>("shape");
    QTest::newRow("empty reply, empty store") << Shape{};
    QTest::newRow("empty reply, products shown and stored stay") << Shape{0, {}, {}, -1, 4, 3};
    QTest::newRow("one product") << Shape{1};
    QTest::newRow("one product replacing its stored one") << Shape{1, {}, {}, -1, 3};
    QTest::newRow("many products over many parts") << Shape{2000};
    QTest::newRow("many, stored and shown before, repeated and blank model ids")
        << Shape{2000, {5, 701, 1999}, {0, 9, 1500}, -1, 300, 40};
    QTest::newRow("sign-in run, signed out") << Shape{600, {33}, {4}, -1, 200, 5, true, true};
    QTest::newRow("regular run, signed out") << Shape{600, {}, {}, -1, 50, 0, false, true};
    QTest::newRow("failure in a late part") << Shape{2000, {}, {}, 1800, 100};
    QTest::newRow("failure in a product without a place") << Shape{600, {}, {7}, 7, 10};
    QTest::newRow("failure in a product another one replaces") << Shape{600, {41}, {}, 20, 10};
    QTest::newRow("one lane beside the writer, stored and shown before, repeated and blank model ids")
        << Shape{4000, {5, 701, 3999}, {0, 9, 2500}, -1, 300, 40, false, false, 2};
    QTest::newRow("one lane beside the writer, failure in a late product")
        << Shape{4000, {}, {}, 3900, 100, 0, false, false, 2};
    QTest::newRow("one lane beside the writer, failure in a middle product")
        << Shape{8000, {}, {}, 4100, 100, 0, false, false, 2};
}

void TestCatalogSetupPipeline::pipelineGivesWhatTheStepsGave()
{
    QFETCH(Shape, shape);
    QTemporaryDir folder;
    const auto open = [&](const QString &name) {
        return ObjectStore::open({name, folder.filePath(name), AppDatabase::schemas(), 1024});
    };
    QDir().mkpath(folder.filePath(QStringLiteral("pipeline")));
    QDir().mkpath(folder.filePath(QStringLiteral("steps")));
    const auto pipelineStore = open(QStringLiteral("pipeline"));
    const auto referenceStore = open(QStringLiteral("steps"));
    const auto closeStores = qScopeGuard([&] {
        ObjectStore::workerThread().waitForDone();
        pipelineStore->close();
        referenceStore->close();
    });

    const QDateTime clock = QDateTime::currentDateTime();
    CatalogSetupPipeline::Input input;
    input.queues = !shape.signIn;
    input.stripsSignedInData = shape.signedOut;
    input.dataFolder = folder.path();
    input.webBaseUrl = webBase;
    input.builtAt = clock.toOffsetFromUtc(clock.offsetFromUtc());
    for (int i = 0; i < shape.fetched; ++i) {
        input.products.append(fetched(i, shape));
        input.setups.append(setupOf(i, shape, input.builtAt));
    }
    // Stored before in both stores alike: the first fetched products (replaced now), then others,
    // some deleted again so that the next free id is above every stored one.
    QList<ProductLocalModelV2> before;
    for (int i = 0; i < shape.stored; ++i) {
        const QString modelId =
            i < shape.fetched && i % 2 == 0 ? input.products.at(i).modelId : QStringLiteral("old-%1").arg(i);
        before.append(storedBefore(modelId, i));
        if (i < shape.fetched && i % 2 == 0 && !modelId.trimmed().isEmpty())
            input.replaced.insert(modelId);
    }
    for (const auto &store : {pipelineStore, referenceStore}) {
        auto products = store->collection<ProductLocalModelV2>();
        QList<ProductLocalModelV2> batch = before;
        store->writeTxn([&] {
            products.putAll(batch);
            if (!batch.isEmpty())
                products.remove(batch.last().id);
        });
    }
    // Shown before: every stored product (with its store id) and products shown by a quick
    // publish that this fetch does not serve (without one).
    for (const ProductLocalModelV2 &product : pipelineStore->collection<ProductLocalModelV2>().findAll())
        input.shown.insert(product);
    for (int i = 0; i < shape.shownOnly; ++i)
        input.shown.insert(storedBefore(QStringLiteral("shown-%1").arg(i), i + 3));

    std::string referenceError;
    Reference reference;
    try {
        reference = referenceSetup(*referenceStore, input);
    } catch (const std::exception &error) {
        referenceError = error.what();
    }
    std::string pipelineError;
    CatalogSetupPipeline::Outcome outcome;
    {
        QThreadPool *const pool = &AppWorkers::pool();
        const int threadsBefore = pool->maxThreadCount();
        const auto restorePool = qScopeGuard([&] { pool->setMaxThreadCount(threadsBefore); });
        if (shape.poolThreads > 0)
            pool->setMaxThreadCount(shape.poolThreads);
        try {
            outcome = await(CatalogSetupPipeline::run(pipelineStore, input));
        } catch (const ReplyFormatError &error) {
            pipelineError = error.what();
        }
    }
    QCOMPARE(pipelineError, referenceError);
    QCOMPARE(referenceError.empty(), shape.broken < 0);

    const QList<StoredRow> rows = storedRows(*pipelineStore);
    QCOMPARE(rows, storedRows(*referenceStore));
    if (!referenceError.empty())
        return;
    QVERIFY(outcome.stored);
    QVERIFY(!outcome.storeFailure);

    // The catalog: the same products in the same order, with the bytes and ids they are stored
    // under (the steps held no id yet for a new product). A stored product with a blank model id
    // stays in the store and out of the catalog.
    QCOMPARE(outcome.catalog.keys(), reference.catalog.keys());
    const QStringList keys = outcome.catalog.keys();
    QHash<QByteArray, qint64> idOfBytes;
    for (const StoredRow &row : rows)
        idOfBytes.insert(row.bytes, row.id);
    for (qsizetype i = 0; i < keys.size(); ++i) {
        QCOMPARE(bytesAt(outcome.catalog, i), bytesAt(reference.catalog, i));
        QCOMPARE(outcome.catalog.entryAt(i).id, idOfBytes.value(bytesAt(outcome.catalog, i)));
    }

    QCOMPARE(outcome.queue.size(), reference.queue.size());
    for (qsizetype i = 0; i < outcome.queue.size(); ++i) {
        const ProductProcessEntry &made = outcome.queue.at(i);
        const ProductProcessEntry &expected = reference.queue.at(i);
        QCOMPARE(made.modelId, expected.modelId);
        QCOMPARE(made.canUpdateByTime, expected.canUpdateByTime);
        QCOMPARE(made.imageUrl, expected.imageUrl);
        QCOMPARE(made.savedPath, expected.savedPath);
        QCOMPARE(made.category, expected.category);
        QCOMPARE(made.hasCLI, expected.hasCLI);
        QCOMPARE(made.hasGUI, expected.hasGUI);
        QCOMPARE(made.hasDatasheet, expected.hasDatasheet);
        QCOMPARE(made.updatedAt, expected.updatedAt);
    }
}

QTEST_GUILESS_MAIN(TestCatalogSetupPipeline)
#include "test_catalog_setup_pipeline.moc"
