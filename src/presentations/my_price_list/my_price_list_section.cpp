/*
 * Connects the partner price list to the sign-in, the recurring sync stages, the sidebar and the
 * hook that edits a single product. Registration only stores callbacks: the controllers are asked
 * for data and access rights when a callback runs. Sign-in and sync share one permission test and
 * one fetch, so both serve the same users.
 */
#include "my_price_list_section.h"

#include "controllers/app_controller.h"
#include "controllers/auth_controller.h"
#include "controllers/my_price_list_controller.h"
#include "my_price_list_page.h"
#include "my_prict_list_edit_products_widget.h"
#include "widgets/shared/partner_price_edit_hook.h"
#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_routes.h"

namespace MyPriceListSection {

namespace {

// Either flag is enough. A change here alters both who fetches at sign-in and who takes part in
// the sync.
bool permitted(const AppAccessLevelEntity &level)
{
    return level.isPartner || level.isPartnerUser;
}

void addSignInStep()
{
    AuthController::SignInStep step;
    step.applies = permitted;
    step.fetch = [](const LoginLocalModel &record) {
        return MyPriceListController::instance().fetchProductsFromApi(
            record.generalText(&LoginProfileGeneralLocalModel::countryIso),
            record.generalText(&LoginProfileGeneralLocalModel::partnerId));
    };
    step.setUp = [] { return MyPriceListController::instance().setupProducts(); };
    AuthController::instance().addSignInStep(step);
}

} // namespace

SectionSyncStages syncStages()
{
    SectionSyncStages stages;
    // Reads the access level at the time of the call, so a later sign-in with other rights is
    // respected without registering again.
    stages.applies = [] { return permitted(AuthController::instance().accessLevel()); };
    stages.fetch = [](SyncAccount account) {
        return MyPriceListController::instance().fetchProductsFromApi(account.countryIso, account.partnerId);
    };
    stages.setup = [] { return MyPriceListController::instance().setupProducts(); };
    stages.crossCheck = [] { return MyPriceListController::instance().crossCheckProductsForDeletedItems(); };
    stages.load = [] { return MyPriceListController::instance().loadProducts(); };
    return stages;
}

void registerSection()
{
    RootRoutes::registerSidebarPage(
        SideBarEnum::myPriceList, [](const VDRouteSettings &, QWidget *parent) { return new MyPriceListPage(parent); });
    // A partner product's page edits that one product.
    PartnerPriceEditHook::setOpener([](QWidget *context, const PartnerProductLocalModel &product) {
        // The selection must be stored before the dialog opens, because the dialog's constructor
        // copies its rows from the controller's selected products.
        MyPriceListController::instance().setSelectedProducts(QList<PartnerProductLocalModel>{product});
        MyPrictListEditProductsWidget::open(context);
    });
    addSignInStep();
    AppController::instance().addSectionStages(syncStages());
}

} // namespace MyPriceListSection
