/*
 * Plugs the products section into the application at start-up: it adds the catalog's part of
 * signing in, gives the change poll its view of the sync state, and registers pages and navigator
 * with the shell. Nothing is fetched here; the functions handed over do their work when the
 * sign-in or the poll calls them.
 */
#include "products_section.h"

#include "presentations/products/guides_routes.h"
#include "presentations/products/products_routes.h"

#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/products_controller.h"
#include "controllers/subscription_ws_controller.h"
#include "core/shared_task.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/shell_entries.h"

namespace ProductsSection {

namespace {

void addSignInStep()
{
    AuthController::SignInStep step;
    // The catalog step takes part for every access level, so the argument is ignored.
    step.applies = [](const AppAccessLevelEntity &) { return true; };
    step.fetch = [](const LoginLocalModel &record) {
        // The partner and role come from the login record passed in, not from stored state.
        return ProductsController::instance().fetchProductsFromApi(
            record.generalText(&LoginProfileGeneralLocalModel::partnerId),
            record.generalText(&LoginProfileGeneralLocalModel::role), true);
    };
    step.setUp = [] { return ProductsController::instance().setupProducts(true, false); };
    AuthController::instance().addSignInStep(step);
}

// The change poll starts runs for changed data through the app's one running run.
void setPollHooks()
{
    SubscriptionWsController::Hooks hooks;
    // Each hook looks up the controller when it is called, so the poll sees the state of that
    // moment.
    hooks.isSyncing = [] { return AppController::instance().isSyncing(); };
    hooks.isFirstSyncDone = [] { return AppController::instance().isFirstSyncDone(); };
    hooks.startNewDataSync = [] { return SharedTask::wait(AppController::instance().loadAndSyncAppData(false, true)); };
    SubscriptionWsController::instance().setHooks(hooks);
}

} // namespace

void registerSection()
{
    addSignInStep();
    setPollHooks();
    ProductsRoutes::registerPages();
    GuidesRoutes::registerPages();
    // The shell receives a pointer, which stays valid because the key is a static object.
    ShellEntries::registerProductsNavigator(&ProductsRoutes::productsNavigator());
}

} // namespace ProductsSection
