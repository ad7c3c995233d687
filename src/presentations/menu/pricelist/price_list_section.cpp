/*
 * Connects the price list to the rest of the application: it registers a factory that builds a
 * PriceListPage for the sidebar entry, and installs hooks that start the products editor and the
 * add-to-quote flow as detached tasks.
 */
#include "price_list_section.h"

#include "price_list_hooks.h"
#include "price_list_page.h"

#include "core/detached_task.h"
#include "widgets/products/edit_vtx_products_widgets/edit_vtx_products_dialog.h"
#include "widgets/shared/product_actions.h"

#include "presentations/navigation/vd_navigator.h"
#include "presentations/root/root_routes.h"

namespace PriceListSection {

void registerSection()
{
    RootRoutes::registerSidebarPage(SideBarEnum::priceList,
                                    [](const VDRouteSettings &, QWidget *parent) { return new PriceListPage(parent); });
    PriceListHooks::Hooks hooks;
    hooks.openProductsEditor = [](QWidget *context) {
        launchDetached(EditVTXProductsDialog::show(context), QStringLiteral("PriceList"),
                       QStringLiteral("products editor"));
    };
    hooks.openAddToQuote = [](QWidget *context, const QList<ProductLocalModelV2> &products) {
        launchDetached(onProductsQuoteIconPress(context, products), QStringLiteral("PriceList"),
                       QStringLiteral("add to quote"));
    };
    // Both hooks have to be assigned before this call, because the struct is moved from here.
    PriceListHooks::setHooks(std::move(hooks));
}

} // namespace PriceListSection
