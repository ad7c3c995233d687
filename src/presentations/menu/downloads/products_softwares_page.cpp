/*
 * Removes the software download queue's controller when the section is destroyed, unless it is
 * still downloading.
 */
#include "products_softwares_page.h"

#include "controllers/catalog/downloader_controller.h"
#include "core/controller_registry.h"
#include "widgets/products/software_download_action.h"

ProductsSoftwaresPage::~ProductsSoftwaresPage()
{
    const QString tag = QString::fromLatin1(SoftwareDownloadAction::queueTag);
    // Checked first, so that instance() below is asked only for a queue that is registered.
    if (!ControllerRegistry::isRegistered<DownloaderController>(tag))
        return;
    if (!DownloaderController::instance(tag).isDownloading())
        ControllerRegistry::remove<DownloaderController>(tag);
}
