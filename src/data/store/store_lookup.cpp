/*
 * Keeps a shared hold on the instance found at construction and checks it again on each get().
 */
#include "store_lookup.h"

#include "data/store/app_database.h"
#include "data/store/object_store.h"

StoreLookup::StoreLookup() : m_store(ObjectStore::instance(QString::fromLatin1(AppDatabase::instanceName))) {}

std::shared_ptr<ObjectStore> StoreLookup::get() const
{
    // An empty hold stays empty: get() does not repeat the look-up.
    if (!m_store)
        throw ObjectStoreError(QStringLiteral("No database instance named \"%1\" is open.")
                                   .arg(QString::fromLatin1(AppDatabase::instanceName)));
    if (!m_store->isOpen())
        throw ObjectStoreError(QStringLiteral("Instance has already been closed."));
    return m_store;
}
