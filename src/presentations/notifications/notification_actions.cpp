/*
 * Turns a notification button's action id into work on the shared controllers: the one id compared
 * here resets the CRM's filters, sets a single new one and brings the CRM section up.
 */
#include "notification_actions.h"

#include "controllers/catalog/filters_controller.h"
#include "controllers/crm/crm_controller.h"
#include "controllers/root_controller.h"
#include "presentations/root/root_routes.h"

namespace NotificationActions {

void handle(const QString &actionId)
{
    if (actionId == QLatin1String(crmReleaseLockAlert))
        showCrmReleasingCustomers();
}

void showCrmReleasingCustomers()
{
    RootController &root = RootController::instance();
    FiltersController &filters = FiltersController::instance(SideBarSections::name(SideBarEnum::crm));
    CRMController &crm = CRMController::instance();
    filters.resetCrmSort();
    filters.clearFilters();
    crm.resetFilters();
    crm.setMainTabIndex(0);
    // Set after the resets, so that none of them can undo the flag.
    CRMFiltersEntity releasing;
    releasing.showReleasingCustomers = true;
    filters.setCrmFilters(releasing);
    // With the CRM already current there is no section to switch to.
    if (root.sideBarEnum() == SideBarEnum::crm) {
        crm.toggleRefreshLists();
        return;
    }
    RootRoutes::goToSection(SideBarEnum::crm);
}

} // namespace NotificationActions
