#pragma once

// The product catalog's front door: what the catalog adds to the shell, the sign-in and the
// synchronisation. Its pages and navigator are in ProductsRoutes.
namespace ProductsSection {

// Registers the catalog's pages, its sign-in step (the signed-in product list fetched with the new record
// and set up once the user is signed in), the change poll's hooks into the app's one
// synchronisation run, and the catalog's navigator for the shell. Called once by the start-up.
void registerSection();

} // namespace ProductsSection
