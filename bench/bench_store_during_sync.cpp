// A catalog sync's batch of 10,000 products stored through the products repository while the UI
// thread goes on with the local repositories' everyday work: favourites, settings, notifications,
// a product's guide flags and a product read, round after round until the batch is stored. A 1 ms
// timer on the UI thread measures the longest gap between its ticks: the longest time the window
// could not have painted. Prints that stall against one 60 Hz frame (16.7 ms), the goal.
//
// The baseline, run first: the same work as each operation did it on its own before, in a write
// transaction of the UI thread's connection, which waits while the batch holds the file's write
// transaction.
#include "bench_catalog_products.h"
#include "bench_ui_stall.h"

#include "core/local_data_folder.h"
#include "data/models/local/catalog/favorite_products.h"
#include "data/models/local/notifications/notification_local_model.h"
#include "data/models/local/settings/settings_local_model.h"
#include "data/repositories/local/catalog/favorite_products_local_repository.h"
#include "data/repositories/local/catalog/products_local_repository.h"
#include "data/repositories/local/notifications/notification_local_repository.h"
#include "data/repositories/local/settings/settings_local_repository.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <QCoroTask>
#include <QCoroTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

using BenchCatalog::await;
using BenchUiStall::frameMs;

constexpr int productCount = 10000;
constexpr auto pauseBetweenRounds = std::chrono::milliseconds(2);

// The UI thread's store work, one round after another with a short pause between, while `storing`
// holds. Counts the rounds.
QCoro::Task<void> everydayStoreWork(const bool &storing, int &rounds)
{
    FavoriteProductsLocalRepository favorites;
    SettingsLocalRepository settings;
    NotificationLocalRepository notifications;
    ProductsLocalRepository products;
    const NotificationLocalRepository::User user{QStringLiteral("partner-1"), QStringLiteral("admin"),
                                                 QStringLiteral("user-1")};
    while (storing) {
        const QString modelId = BenchCatalog::product(rounds % productCount).modelId;
        FavoriteProducts favorite;
        favorite.modelId = modelId;
        co_await favorites.favoriteProduct(favorite);
        benchmark::DoNotOptimize(co_await favorites.getAllFavoriteProducts());
        co_await favorites.unFavoriteProduct(modelId);
        SettingsUpdate update;
        update.presentationMode = rounds % 2 == 0;
        co_await settings.updateSettings(std::move(update));
        benchmark::DoNotOptimize(settings.model());
        NotificationLocalModel notification;
        notification.notificationId = QStringLiteral("n-%1").arg(rounds);
        notification.title = QStringLiteral("Price update");
        const QList<NotificationLocalModel> received{notification};
        co_await notifications.saveNotifications(received, user);
        benchmark::DoNotOptimize(co_await notifications.loadNotifications(user));
        co_await products.saveProductGuidesData(true, false, true, modelId, QDateTime::currentDateTimeUtc());
        benchmark::DoNotOptimize(co_await products.getProductByIdV2(modelId));
        ++rounds;
        co_await QCoro::sleepFor(pauseBetweenRounds);
    }
}

// The baseline: the same rounds, each operation in a write transaction on this thread's connection.
QCoro::Task<void> everydayStoreWorkInUiTransactions(const bool &storing, int &rounds)
{
    const auto db = AppDatabase::instance();
    while (storing) {
        const QString modelId = BenchCatalog::product(rounds % productCount).modelId;
        FavoriteProducts favorite;
        favorite.modelId = modelId;
        db->writeTxn([&] { db->collection<FavoriteProducts>().put(favorite); });
        benchmark::DoNotOptimize(db->writeTxn([&] { return db->collection<FavoriteProducts>().findAll(); }));
        db->writeTxn([&] { db->collection<FavoriteProducts>().removeWhere(QStringLiteral("modelId"), modelId); });
        db->writeTxn([&] {
            auto settings = db->collection<SettingsLocalModel>();
            SettingsLocalModel record = settings.findFirst().value_or(SettingsLocalModel{});
            record.presentationMode = rounds % 2 == 0;
            settings.put(record);
        });
        benchmark::DoNotOptimize(db->writeTxn([&] { return db->collection<SettingsLocalModel>().findFirst(); }));
        db->writeTxn([&] {
            auto notifications = db->collection<NotificationLocalModel>();
            benchmark::DoNotOptimize(notifications.findAll());
            NotificationLocalModel notification;
            notification.notificationId = QStringLiteral("n-%1").arg(rounds);
            notification.title = QStringLiteral("Price update");
            notifications.put(notification);
        });
        benchmark::DoNotOptimize(db->writeTxn([&] { return db->collection<NotificationLocalModel>().findAll(); }));
        db->writeTxn([&] {
            auto products = db->collection<ProductLocalModelV2>();
            auto product = products.getByIndex(QStringLiteral("modelId"), modelId);
            if (!product)
                return;
            product->hasCLI = true;
            product->hasGUI = true;
            product->updatedAt = QDateTime::currentDateTimeUtc();
            products.put(*product);
        });
        benchmark::DoNotOptimize(db->writeTxn(
            [&] { return db->collection<ProductLocalModelV2>().getByIndex(QStringLiteral("modelId"), modelId); }));
        ++rounds;
        co_await QCoro::sleepFor(pauseBetweenRounds);
    }
}

using EverydayWork = QCoro::Task<void> (*)(const bool &storing, int &rounds);

QCoro::Task<void> storeWhileInUse(QList<ProductLocalModelV2> batch, EverydayWork work, int &rounds)
{
    bool storing = true;
    ProductsLocalRepository repository;
    QCoro::Task<void> saving = repository.saveProductsV2(std::move(batch));
    QCoro::Task<void> working = work(storing, rounds);
    co_await std::move(saving);
    storing = false;
    co_await std::move(working);
}

double baselineStallMs = 0; // the baseline's figure, for the ratio of the second case

void measure(benchmark::State &state, EverydayWork work, const char *what)
{
    QTemporaryDir folder;
    LocalDataFolder::setExternalDirPath(folder.path());
    AppDatabase::load(folder.path());
    const QList<ProductLocalModelV2> products = BenchCatalog::products(productCount);
    ProductsLocalRepository repository;
    await(repository.saveProductsV2(products)); // a sync replaces a stored catalog
    double worst = 0;
    int rounds = 0;
    for (auto _ : state)
        worst = qMax(worst, BenchUiStall::longestStall(storeWhileInUse(products, work, rounds)));
    state.counters["longest_ui_stall_ms"] = worst;
    state.counters["stall_vs_frame_ratio"] = worst / frameMs;
    state.counters["rounds"] = rounds;
    std::printf("store of %d products beside the UI thread's store work, %s (%d rounds): longest UI-thread stall "
                "%.1f ms, one 60 Hz frame %.1f ms: ratio %.2f (goal <= 1)\n",
                productCount, what, rounds, worst, frameMs, worst / frameMs);
    if (work == everydayStoreWorkInUiTransactions)
        baselineStallMs = worst;
    else if (work == everydayStoreWork && baselineStallMs > 0)
        std::printf("  against the baseline's %.1f ms: %.2f\n", baselineStallMs, worst / baselineStallMs);
    AppDatabase::instance()->close();
}

void BM_StoreDuringSyncLongestStall_UiTransactions(benchmark::State &state)
{
    measure(state, everydayStoreWorkInUiTransactions, "each operation in a UI-thread write transaction (baseline)");
}

void BM_StoreDuringSyncLongestStall(benchmark::State &state)
{
    measure(state, everydayStoreWork, "through the repositories");
}

} // namespace

BENCHMARK(BM_StoreDuringSyncLongestStall_UiTransactions)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StoreDuringSyncLongestStall)->Unit(benchmark::kMillisecond)->Iterations(5);
