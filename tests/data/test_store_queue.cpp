// The local repositories write on the store's worker thread and read on the UI thread's
// connection: a read still sees every write asked for before it, a reader never waits for a
// writer, and a failed write reaches its caller as an ObjectStoreError of the same kind and text
// as when it ran on the UI thread.
#include "data/models/local/catalog/favorite_products.h"
#include "data/models/local/catalog/product_local_model_v2.h"
#include "data/models/local/notifications/notification_local_model.h"
#include "data/models/local/settings/settings_local_model.h"
#include "data/repositories/local/catalog/favorite_products_local_repository.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/repositories/local/notifications/notification_local_repository.h"
#include "data/repositories/local/settings/settings_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "data/store/object_store_error.h"

#include "busy_store_worker.h"
#include "temporary_database.h"
#include "test_support.h"

#include <QtTest>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

using TestSupport::await;
using TestSupport::failureOf;

namespace {

ProductLocalModelV2 product(const QString &modelId)
{
    ProductLocalModelV2 p;
    p.modelId = modelId;
    p.partcode = modelId.toUpper();
    return p;
}

FavoriteProducts favorite(const QString &modelId)
{
    FavoriteProducts f;
    f.modelId = modelId;
    return f;
}

const NotificationLocalRepository::User someone{QStringLiteral("P-1"), QStringLiteral("user"), QStringLiteral("U-1")};

NotificationLocalModel notification(const QString &id)
{
    NotificationLocalModel n;
    n.notificationId = id;
    n.title = QStringLiteral("T");
    return n;
}

// Holds the worker thread busy for a short while from now: a write asked for meanwhile is still
// queued, not run, when the read after it is asked for.
std::unique_ptr<BusyStoreWorker> busyForAWhile()
{
    auto busy = std::make_unique<BusyStoreWorker>();
    busy->releaseSoon();
    return busy;
}

// A write asked for and not awaited, then a read; the read's result as text.
using WriteThenRead = std::function<QString()>;

} // namespace

Q_DECLARE_METATYPE(WriteThenRead)

class TestStoreQueue : public QObject {
    Q_OBJECT

private slots:
    // Every case starts from an empty store.
    void init()
    {
        m_data.open();
        AppDatabase::instance()->clearCollections(AppDatabase::collectionNames());
    }
    void cleanup() { m_data.close(); }

    void aReadSeesTheWritesAskedForBeforeIt_data()
    {
        QTest::addColumn<WriteThenRead>("scenario");
        QTest::addColumn<QString>("expected");
        QTest::newRow("favourite added") << WriteThenRead([] {
            FavoriteProductsLocalRepository favorites;
            const auto busy = busyForAWhile();
            auto adding = favorites.favoriteProduct(favorite(QStringLiteral("vx-1")));
            QString ids;
            for (const auto &f : await(favorites.getAllFavoriteProducts()))
                ids += f.modelId;
            return ids;
        }) << QStringLiteral("vx-1");
        QTest::newRow("favourite removed") << WriteThenRead([] {
            FavoriteProductsLocalRepository favorites;
            await(favorites.favoriteProduct(favorite(QStringLiteral("vx-1"))));
            const auto busy = busyForAWhile();
            auto removing = favorites.unFavoriteProduct(QStringLiteral("vx-1"));
            return QString::number(await(favorites.getAllFavoriteProducts()).size());
        }) << QStringLiteral("0");
        QTest::newRow("catalog batch") << WriteThenRead([] {
            ProductsLocalRepository products;
            const auto busy = busyForAWhile();
            auto storing = products.saveProductsV2({product(QStringLiteral("vx-1")), product(QStringLiteral("vx-2"))});
            const auto found = await(products.getProductByIdV2(QStringLiteral("vx-2")));
            return found ? found->partcode : QString();
        }) << QStringLiteral("VX-2");
        QTest::newRow("guide flags") << WriteThenRead([] {
            ProductsLocalRepository products;
            await(products.saveProductsV2({product(QStringLiteral("vx-1"))}));
            const auto busy = busyForAWhile();
            auto saving = products.saveProductGuidesData(true, false, true, QStringLiteral("vx-1"), std::nullopt);
            const auto found = await(products.getProductByIdV2(QStringLiteral("vx-1")));
            return QStringLiteral("%1%2%3").arg(found->hasCLI).arg(found->hasDatasheet).arg(found->hasGUI);
        }) << QStringLiteral("101");
        QTest::newRow("products missing from the catalog") << WriteThenRead([] {
            ProductsLocalRepository products;
            await(products.saveProductsV2({product(QStringLiteral("vx-1")), product(QStringLiteral("vx-2"))}));
            const auto busy = busyForAWhile();
            auto deleting = products.deleteProductsMissingFrom({QStringLiteral("vx-2")});
            return QStringLiteral("%1 %2")
                .arg(await(products.getProductByIdV2(QStringLiteral("vx-1"))).has_value())
                .arg(await(products.getProductByIdV2(QStringLiteral("vx-2"))).has_value());
        }) << QStringLiteral("0 1");
        QTest::newRow("notification saved") << WriteThenRead([] {
            NotificationLocalRepository notifications;
            const auto busy = busyForAWhile();
            auto saving = notifications.saveNotifications({notification(QStringLiteral("n-1"))}, someone);
            return QString::number(await(notifications.loadNotifications(someone)).size());
        }) << QStringLiteral("1");
        // The settings read is synchronous: it shows the queued updates on top of what is stored.
        QTest::newRow("settings updated twice") << WriteThenRead([] {
            SettingsLocalRepository settings;
            const auto busy = busyForAWhile();
            auto first = settings.updateSettings({.locale = QStringLiteral("de"), .presentationMode = true});
            auto second = settings.updateSettings({.locale = QStringLiteral("fr")});
            const SettingsLocalModel record = settings.model();
            return QStringLiteral("%1 %2").arg(record.locale.value_or(QString())).arg(record.presentationMode);
        }) << QStringLiteral("fr 1");
    }

    void aReadSeesTheWritesAskedForBeforeIt()
    {
        QFETCH(WriteThenRead, scenario);
        QFETCH(QString, expected);
        QCOMPARE(scenario(), expected);
        // The settings updates are stored in the order asked for, once the worker is free.
        if (QByteArray(QTest::currentDataTag()).startsWith("settings")) {
            const auto stored = [] {
                return AppDatabase::instance()->collection<SettingsLocalModel>().findFirst().value_or(
                    SettingsLocalModel{});
            };
            QTRY_COMPARE(stored().locale, std::optional<QString>("fr"));
            QVERIFY(stored().presentationMode);
        }
    }

    // A catalog batch holds the write transaction for its whole length; a read on the UI thread
    // goes on meanwhile, and a write is queued without waiting for it.
    void theUiThreadNeverWaitsForAWriter()
    {
        FavoriteProductsLocalRepository favorites;
        SettingsLocalRepository settings;
        await(favorites.favoriteProduct(favorite(QStringLiteral("vx-1"))));
        BusyStoreWorker batch(true);
        auto reading = favorites.getAllFavoriteProducts();
        QVERIFY(reading.isReady());
        auto adding = favorites.favoriteProduct(favorite(QStringLiteral("vx-2")));
        QVERIFY(!adding.isReady());
        auto updating = settings.updateSettings({.locale = QStringLiteral("de")});
        QCOMPARE(settings.model().locale, std::optional<QString>("de"));
        batch.release();
        await(std::move(adding));
        await(std::move(updating));
        QCOMPARE(await(favorites.getAllFavoriteProducts()).size(), 2);
    }

    void aFailedWriteReachesItsCaller_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("message");
        const QString tooLarge = QStringLiteral("Value exceeds the 24-bit limit of the object layout");
        QTest::newRow("product too large") << "product" << int(ObjectStoreError::Kind::Range) << tooLarge;
        QTest::newRow("settings too large") << "settings" << int(ObjectStoreError::Kind::Range) << tooLarge;
        QTest::newRow("blocked by the file") << "blocked" << int(ObjectStoreError::Kind::General)
                                             << QStringLiteral("Storing into FavoriteProducts: blocked");
        QTest::newRow("store closed") << "closed" << int(ObjectStoreError::Kind::General)
                                      << QStringLiteral("Instance has already been closed.");
    }

    void aFailedWriteReachesItsCaller()
    {
        QFETCH(QString, operation);
        QFETCH(int, kind);
        QFETCH(QString, message);
        const QString huge(17 * 1024 * 1024, QLatin1Char('x'));
        ProductsLocalRepository products;
        FavoriteProductsLocalRepository favorites;
        SettingsLocalRepository settings;
        await(settings.updateSettings({.locale = QStringLiteral("en")}));
        std::exception_ptr failure;
        if (operation == QLatin1String("product")) {
            ProductLocalModelV2 large = product(QStringLiteral("vx-2"));
            large.onelineDescription = huge;
            failure = failureOf(products.saveProductsV2({product(QStringLiteral("vx-1")), large}));
            // One transaction for the batch: nothing of it is stored.
            QVERIFY(!await(products.getProductByIdV2(QStringLiteral("vx-1"))).has_value());
        } else if (operation == QLatin1String("settings")) {
            auto updating = settings.updateSettings({.locale = huge});
            QCOMPARE(settings.model().locale, std::optional<QString>(huge)); // queued: shown at once
            failure = failureOf(std::move(updating));
            QCOMPARE(settings.model().locale, std::optional<QString>("en")); // failed: as it was
        } else if (operation == QLatin1String("blocked")) {
            QVERIFY(TestSupport::blockStoreWrites(m_data.path(), QStringLiteral("FavoriteProducts"), true));
            failure = failureOf(favorites.favoriteProduct(favorite(QStringLiteral("vx-1"))));
            QVERIFY(TestSupport::blockStoreWrites(m_data.path(), QStringLiteral("FavoriteProducts"), false));
            QVERIFY(await(favorites.getAllFavoriteProducts()).isEmpty());
        } else {
            AppDatabase::instance()->close();
            failure = failureOf(favorites.favoriteProduct(favorite(QStringLiteral("vx-1"))));
            m_data.open();
        }
        QVERIFY(failure);
        try {
            std::rethrow_exception(failure);
        } catch (const ObjectStoreError &error) {
            QCOMPARE(int(error.kind()), kind);
            QCOMPARE(error.message(), message);
        }
    }

    // The store closes while writes wait on the worker thread: each is finished first and its
    // caller learns so once the close has ended; a write asked for after the close is refused
    // with the store's own error, at the caller's co_await. Nothing is thrown anywhere else.
    void closingWithWritesPendingFinishesThemFirst()
    {
        FavoriteProductsLocalRepository favorites;
        SettingsLocalRepository settings;
        ProductsLocalRepository products;
        BusyStoreWorker busy;
        auto adding = favorites.favoriteProduct(favorite(QStringLiteral("vx-1")));
        auto updating = settings.updateSettings({.locale = QStringLiteral("de")});
        auto storing = products.saveProductsV2({product(QStringLiteral("vx-1"))});
        QVERIFY(!adding.isReady() && !updating.isReady() && !storing.isReady());
        // The close waits on this thread for the worker, so the worker is freed from another one,
        // a moment after the close has begun.
        std::thread freeing([&busy] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            busy.release();
        });
        AppDatabase::instance()->close();
        freeing.join();
        await(std::move(adding));
        await(std::move(updating));
        await(std::move(storing));

        const std::exception_ptr late = failureOf(favorites.favoriteProduct(favorite(QStringLiteral("vx-2"))));
        QVERIFY(late);
        try {
            std::rethrow_exception(late);
        } catch (const ObjectStoreError &error) {
            QCOMPARE(error.message(), QStringLiteral("Instance has already been closed."));
        }

        m_data.open();
        const auto stored = await(FavoriteProductsLocalRepository().getAllFavoriteProducts());
        QCOMPARE(stored.size(), 1);
        QCOMPARE(stored.first().modelId, QStringLiteral("vx-1"));
        QCOMPARE(SettingsLocalRepository().model().locale, std::optional<QString>("de"));
        QVERIFY(await(ProductsLocalRepository().getProductByIdV2(QStringLiteral("vx-1"))).has_value());
    }

private:
    TemporaryDatabase m_data;
};

QTEST_GUILESS_MAIN(TestStoreQueue)
#include "test_store_queue.moc"
