#include "temporary_database.h"

#include "core/local_data_folder.h"
#include "data/store/app_database.h"
#include "data/store/object_store.h"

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
