#pragma once

#include "catalog_database_handle.h"

#include <QCoroTask>

#include <optional>

struct ProductFiltersLocalModel;

// The stored filter facets (ProductFiltersLocalModel, one record). Failures reach the caller.
class ProductFiltersLocalRepository final {
public:
    // The stored record, or none before the first product list.
    QCoro::Task<std::optional<ProductFiltersLocalModel>> getFilters();
    // Replaces the stored record in one write transaction.
    QCoro::Task<void> updateFilters(ProductFiltersLocalModel model);

private:
    CatalogDatabaseHandle m_db;
};
