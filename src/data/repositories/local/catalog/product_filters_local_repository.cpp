#include "product_filters_local_repository.h"

#include "data/models/local/catalog/product_filters_local_model.h"
#include "data/store/object_store.h"

QCoro::Task<std::optional<ProductFiltersLocalModel>> ProductFiltersLocalRepository::getFilters()
{
    const auto db = m_db.get();
    std::optional<ProductFiltersLocalModel> stored = db->writeTxn([&]() -> std::optional<ProductFiltersLocalModel> {
        auto filters = db->collection<ProductFiltersLocalModel>();
        if (filters.count() < 1)
            return std::nullopt;
        return filters.findAll().first();
    });
    co_return stored;
}

QCoro::Task<void> ProductFiltersLocalRepository::updateFilters(ProductFiltersLocalModel model)
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<ProductFiltersLocalModel>().put(model); });
    co_return;
}
