/*
 * Plugs the gallery into the app: it describes the section's synchronisation stages as callbacks
 * and registers the page its sidebar entry opens. The callbacks look up the gallery controller
 * when they run, so describing the stages does not touch it.
 */
#include "gallery_section.h"

#include "controllers/app_controller.h"
#include "controllers/gallery_controller.h"
#include "core/shared_task.h"
#include "presentations/gallery/gallery_page.h"
#include "presentations/root/root_routes.h"

namespace GallerySection {

SectionSyncStages syncStages()
{
    SectionSyncStages stages;
    stages.inChangedDataRuns = false;
    // The account is ignored; the fetch depends on the controller alone.
    stages.fetch = [](SyncAccount) { return GalleryController::instance().fetchGalleryFromApi(); };
    stages.setup = [] { return GalleryController::instance().setupGallery(); };
    stages.crossCheck = [] { return GalleryController::instance().crossCheckGalleryForDeletedItems(); };
    stages.processingStatus = DataSyncingEnum::processingGallery;
    stages.process = [] { return GalleryController::instance().processGallery(); };
    // Joins a load the gallery's screens may have started.
    stages.load = [] { return SharedTask::wait(GalleryController::instance().sharedLoad()); };
    return stages;
}

void registerSection()
{
    AppController::instance().addSectionStages(syncStages());
    // The factory makes a new page at each call and ignores the route settings, so arguments
    // passed to this sidebar route have no effect.
    RootRoutes::registerSidebarPage(SideBarEnum::gallery,
                                    [](const VDRouteSettings &, QWidget *parent) { return new GalleryPage(parent); });
}

} // namespace GallerySection
