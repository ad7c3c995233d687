/*
 * Exercises the local store of favourite products against a TemporaryDatabase: records go in
 * through favoriteProduct, are read back in order, and leave through unFavoriteProduct or by
 * pruning against a catalog. TestSupport::await takes the result of one repository call before the
 * next is made, so the steps run in sequence. The store is opened before each test, and emptied
 * and closed after it, so the expected lists start from nothing.
 */
#include "data/models/local/catalog/favorite_products.h"
#include "data/repositories/local/catalog/favorite_products_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include "test_support.h"
#include "temporary_database.h"

#include <QtTest>

namespace {

FavoriteProducts favorite(const QString &modelId)
{
    FavoriteProducts record;
    record.modelId = modelId;
    return record;
}

QStringList modelIds(const QList<FavoriteProducts> &records)
{
    QStringList ids;
    for (const auto &record : records)
        ids.append(record.modelId);
    return ids;
}

} // namespace

class TestFavoriteProductsLocalRepository final : public QObject {
    Q_OBJECT

private:
    TemporaryDatabase m_dir;

private slots:
    void init() { m_dir.open(); }

    void cleanup()
    {
        auto store = AppDatabase::instance();
        // Emptied before close(), because the write transaction needs the open store.
        store->writeTxn([&] { store->collection<FavoriteProducts>().clear(); });
        store->close();
    }

    void favouritesAreKeptPerRecordAndRemovedPerModelId()
    {
        FavoriteProductsLocalRepository repository;
        // M-1 comes twice and m-1 differs in case alone; all four are expected back in insertion
        // order, so saving merges neither.
        for (const char *id : {"M-1", "m-1", "M-2", "M-1"})
            TestSupport::await(repository.favoriteProduct(favorite(QString::fromLatin1(id))));
        QCOMPARE(
            modelIds(TestSupport::await(repository.getAllFavoriteProducts())),
            (QStringList{QStringLiteral("M-1"), QStringLiteral("m-1"), QStringLiteral("M-2"), QStringLiteral("M-1")}));

        TestSupport::await(repository.unFavoriteProduct(QStringLiteral("none")));
        // One call takes both M-1 records, leaving two of four; m-1 stays because ids match
        // case-sensitively. The unknown id before it changed nothing.
        TestSupport::await(repository.unFavoriteProduct(QStringLiteral("M-1")));
        QCOMPARE(modelIds(TestSupport::await(repository.getAllFavoriteProducts())),
                 (QStringList{QStringLiteral("m-1"), QStringLiteral("M-2")}));
    }

    void pruningNeedsACatalog()
    {
        FavoriteProductsLocalRepository repository;
        TestSupport::await(repository.favoriteProduct(favorite(QStringLiteral("A"))));
        TestSupport::await(repository.favoriteProduct(favorite(QStringLiteral("B"))));
        TestSupport::await(repository.favoriteProduct(favorite(QStringLiteral("B"))));

        // An empty catalog (a failed or missing synchronisation) keeps every favourite.
        QVERIFY(TestSupport::await(repository.pruneFavoritesMissingFrom({})).isEmpty());
        QCOMPARE(TestSupport::await(repository.getAllFavoriteProducts()).size(), 3);

        // Both B records go but B is reported once. C is in the catalog without being a favourite,
        // so it is neither reported nor added.
        QCOMPARE(TestSupport::await(repository.pruneFavoritesMissingFrom({QStringLiteral("A"), QStringLiteral("C")})),
                 QStringList{QStringLiteral("B")});
        QCOMPARE(modelIds(TestSupport::await(repository.getAllFavoriteProducts())), QStringList{QStringLiteral("A")});
    }

    void repositoryMadeWithoutADatabaseFails()
    {
        m_dir.close();
        // Built while the database is closed, it keeps failing after the reopening; a repository
        // built afterwards works and finds nothing stored.
        FavoriteProductsLocalRepository orphan;
        m_dir.open();
        QVERIFY(TestSupport::failureOf(orphan.favoriteProduct(favorite(QStringLiteral("A")))));
        QVERIFY(TestSupport::await(FavoriteProductsLocalRepository().getAllFavoriteProducts()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFavoriteProductsLocalRepository)
#include "test_favorite_products_local_repository.moc"
