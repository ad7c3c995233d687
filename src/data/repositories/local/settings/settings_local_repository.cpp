#include "settings_local_repository.h"

#include "data/store/app_database.h"
#include "data/store/object_store.h"

namespace {

SettingsLocalModel firstRecord(ObjectCollection<SettingsLocalModel> &collection)
{
    return collection.findFirst().value_or(SettingsLocalModel{});
}

std::optional<QString> rateText(const std::optional<double> &rate)
{
    return rate ? std::optional<QString>(QString::number(*rate, 'g', 17)) : std::nullopt;
}

std::optional<double> rateValue(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    bool ok = false;
    const double value = text->toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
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
            record.aedRate = rateText(update.rates->aed);
            record.rmbRate = rateText(update.rates->rmb);
            record.inrRate = rateText(update.rates->inr);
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
    return {rateValue(record.aedRate), rateValue(record.rmbRate), rateValue(record.inrRate)};
}
