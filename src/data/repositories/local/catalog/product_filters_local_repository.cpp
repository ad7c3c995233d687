/*
 * Loads and saves the filter record through StoreQueue, with a read for the lookup and a write for
 * the update.
 */
#include "product_filters_local_repository.h"

#include "data/models/local/catalog/product_filters_local_model.h"
#include "data/store/store_queue.h"

QCoro::Task<std::optional<ProductFiltersLocalModel>> ProductFiltersLocalRepository::getFilters()
{
    // No key is needed, as the collection is meant to hold one record; an empty collection gives
    // none.
    const auto work = [](ObjectStore &store) { return store.collection<ProductFiltersLocalModel>().findFirst(); };
    co_return co_await StoreQueue::read<ProductFiltersLocalModel>(m_db.get(), work);
}

QCoro::Task<void> ProductFiltersLocalRepository::updateFilters(ProductFiltersLocalModel model)
{
    const auto work = [model](ObjectStore &store) mutable { store.collection<ProductFiltersLocalModel>().put(model); };
    co_await StoreQueue::write<ProductFiltersLocalModel>(m_db.get(), work);
}
