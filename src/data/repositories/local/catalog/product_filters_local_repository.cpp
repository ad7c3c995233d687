#include "product_filters_local_repository.h"

#include "data/models/local/catalog/product_filters_local_model.h"
#include "data/store/object_store.h"

QCoro::Task<std::optional<ProductFiltersLocalModel>> ProductFiltersLocalRepository::getFilters()
{
    const auto db = m_db.get();
    std::optional<ProductFiltersLocalModel> found = db->writeTxn([&]() -> std::optional<ProductFiltersLocalModel> {
        const auto all = db->collection<ProductFiltersLocalModel>().findAll();
        if (all.isEmpty())
            return std::nullopt;
        return all.first();
    });
    co_return found;
}

QCoro::Task<void> ProductFiltersLocalRepository::updateFilters(ProductFiltersLocalModel model)
{
    const auto db = m_db.get();
    db->writeTxn([&] { db->collection<ProductFiltersLocalModel>().put(model); });
    co_return;
}
