#include "temporary_database.h"

#include "core/local_data_folder.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"
#include "data/store/store_worker.h"
#include "test_support.h"

void TemporaryDatabase::open()
{
    AppDatabase::load(m_dir.path());
}

void TemporaryDatabase::openAsDataFolder()
{
    LocalDataFolder::setExternalDirPath(m_dir.path());
    open();
}

void TemporaryDatabase::close()
{
    if (const auto store = AppDatabase::instance())
        store->close();
}

void TemporaryDatabase::settle()
{
    // The worker runs its jobs one at a time in the order they were queued.
    if (auto store = AppDatabase::instance())
        TestSupport::await(StoreWorker::onWorker<bool>(std::move(store), [](ObjectStore &) { return true; }));
}
