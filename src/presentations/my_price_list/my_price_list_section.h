#pragma once

struct SectionSyncStages;

// The partner's own price list's front door: what it adds to the shell, the sign-in and the
// synchronisation. Its pages register here as they land
// (RootRoutes::registerSidebarPage(SideBarEnum::myPriceList, ...)).
namespace MyPriceListSection {

// The price list's stages of a synchronisation run, for a partner or a partner's team member
// only: fetched for the profile's country and partner, set up, checked and loaded.
[[nodiscard]] SectionSyncStages syncStages();

// Registers the sign-in step of a partner or a partner's team member (the price list fetched
// with the new record and set up once the user is signed in) and the price list's stages of
// the synchronisation. Called once by the start-up.
void registerSection();

} // namespace MyPriceListSection
