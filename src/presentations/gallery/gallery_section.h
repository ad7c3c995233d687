#pragma once

struct SectionSyncStages;

// The gallery's front door: its stages of the app's synchronisation and its sidebar page.
namespace GallerySection {

// The gallery's stages of a synchronisation run: fetched, set up, checked and processed in
// every run but one for changed catalog data; its stored images and videos loaded in every run.
[[nodiscard]] SectionSyncStages syncStages();

// Adds the gallery's stages to the app's synchronisation and registers the gallery page.
// Called once by the start-up.
void registerSection();

} // namespace GallerySection
