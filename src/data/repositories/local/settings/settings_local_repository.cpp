#include "settings_local_repository.h"

#include "data/store/app_database.h"
#include "data/store/object_store.h"

namespace {

SettingsLocalModel firstRecord(ObjectCollection<SettingsLocalModel> &collection)
{
    return collection.findFirst().value_or(SettingsLocalModel{});
}

} // namespace

void SettingsLocalRepository::updateSettings(const SettingsUpdate &update) const
{
    auto store = AppDatabase::instance();
    store->writeTxn([&] {
        auto collection = store->collection<SettingsLocalModel>();
        SettingsLocalModel record = firstRecord(collection);
        if (update.locale)
            record.locale = update.locale;
        if (update.rates) {
            record.aedRate = update.rates->aed;
            record.rmbRate = update.rates->rmb;
            record.inrRate = update.rates->inr;
        }
        if (update.forceLogoutId)
            record.forceLogoutId = update.forceLogoutId;
        if (update.presentationMode)
            record.presentationMode = *update.presentationMode;
        if (update.roundPriceColumns)
            record.roundPriceColumns = update.roundPriceColumns;
        if (update.productPricesColFilterData)
            record.productPricesColFilterData = *update.productPricesColFilterData;
        if (update.sidebarModel)
            record.productSidebar = update.sidebarModel;
        collection.put(record); // keeps its id; a new record gets one here
    });
}

SettingsLocalModel SettingsLocalRepository::model() const
{
    auto store = AppDatabase::instance();
    return store->writeTxn([&] {
        auto collection = store->collection<SettingsLocalModel>();
        return firstRecord(collection);
    });
}

ExchangeRates SettingsLocalRepository::getExchangeRates() const
{
    const SettingsLocalModel record = model();
    return {record.aedRate, record.rmbRate, record.inrRate};
}
