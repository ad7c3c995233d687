#pragma once

class VDNavigatorKey;

// The product catalog's front door: what the catalog adds to the shell, the sign-in and the
// synchronisation. Its pages register here as they land
// (RootRoutes::registerSidebarPage(SideBarEnum::products, ...)).
namespace ProductsSection {

// "Navigator Key for Products": the catalog's own navigator inside its page. Alt with a digit
// opens a top-level category on it; it has no navigator while the section is not shown.
[[nodiscard]] VDNavigatorKey &productsNavigator();

// Registers the catalog's sign-in step (the signed-in product list fetched with the new record
// and set up once the user is signed in), the change poll's hooks into the app's one
// synchronisation run, and the catalog's navigator for the shell. Called once by the start-up.
void registerSection();

} // namespace ProductsSection
