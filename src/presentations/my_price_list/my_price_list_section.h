#pragma once

// The partner's own price list's front door: what it adds to the shell and the sign-in. Its
// pages register here as they land (RootRoutes::registerSidebarPage(SideBarEnum::myPriceList, ...)).
namespace MyPriceListSection {

// Registers the sign-in step of a partner or a partner's team member: the price list fetched
// with the new record and set up once the user is signed in. Called once by the start-up.
void registerSection();

} // namespace MyPriceListSection
