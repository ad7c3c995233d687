/*
 * Prepares process-wide state for a test against the sample back-end: environment variables, the
 * store, the stage pauses and the Downloads override. finish() undoes only the override and the
 * store.
 */
#include "sample_backend_app_scope.h"

#include "controllers/app_controller.h"
#include "controllers/products_controller.h"
#include "data/store/app_database.h"
#include "functions/file_operations.h"

#include <QDir>

bool SampleBackendAppScope::start(std::optional<int> catalogSize)
{
    // mkdir also fails when the folder exists, so a second start() on the same object returns
    // false.
    if (!m_root.isValid() || !m_data.isValid() || !QDir(m_root.path()).mkdir(QStringLiteral("downloads")))
        return false;
    qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("config")).toUtf8());
    // Set in this process's environment, which a back-end started later inherits.
    if (catalogSize)
        qputenv("VTX_SAMPLE_CATALOG_SIZE", QByteArray::number(*catalogSize));
    m_data.openAsDataFolder();
    ProductsController::pauses() =
        CatalogPauses{std::chrono::milliseconds(0), std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    AppController::pauses() =
        SyncPauses{std::chrono::milliseconds(0), std::chrono::milliseconds(0), std::chrono::milliseconds(0)};
    FileOperations::setDownloadsDirectoryOverride(downloadsPath());
    return true;
}

void SampleBackendAppScope::finish()
{
    FileOperations::setDownloadsDirectoryOverride(std::nullopt);
    m_data.close();
}
