#pragma once

struct SectionSyncStages;

// The gallery's front door: what the gallery adds to the app's synchronisation. Its pages
// register here as they land (RootRoutes::registerSidebarPage(SideBarEnum::gallery, ...)).
namespace GallerySection {

// The gallery's stages of a synchronisation run: fetched, set up, checked and processed in
// every run but one for changed catalog data; its stored images and videos loaded in every run.
[[nodiscard]] SectionSyncStages syncStages();

// Adds the gallery's stages to the app's synchronisation. Called once by the start-up.
void registerSection();

} // namespace GallerySection
