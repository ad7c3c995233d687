#pragma once

#include "catalog_database_handle.h"

#include <QCoroTask>

#include <optional>

struct ProductFiltersLocalModel;

// The stored filter facets (ProductFiltersLocalModel, one record).
class ProductFiltersLocalRepository final {
public:
    // The stored record, or none.
    QCoro::Task<std::optional<ProductFiltersLocalModel>> getFilters();
    // Stores the record, replacing the one with its id, in one write transaction.
    QCoro::Task<void> updateFilters(ProductFiltersLocalModel model);

private:
    CatalogDatabaseHandle m_db;
};
