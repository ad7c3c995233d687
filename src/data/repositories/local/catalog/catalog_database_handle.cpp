/*
 * Catches a failed database lookup in the constructor, so making the handle succeeds and the
 * failure surfaces in get().
 */
#include "catalog_database_handle.h"

#include "data/store/app_database.h"

CatalogDatabaseHandle::CatalogDatabaseHandle()
{
    try {
        m_store = AppDatabase::instance();
    } catch (...) {
        m_failure = std::current_exception();
    }
}

std::shared_ptr<ObjectStore> CatalogDatabaseHandle::get() const
{
    if (m_failure)
        std::rethrow_exception(m_failure);
    return m_store;
}
