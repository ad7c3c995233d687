/*
 * Works out the search's areas as a pure function of sign-in, rights and presentation mode, with a
 * second function that feeds it the live values from the controllers. The list starts with two
 * fixed pages and gains the others in table order.
 */
#include "controllers/global_search/global_search_pages.h"

#include "controllers/auth_controller.h"
#include "controllers/settings/settings_controller.h"

namespace GlobalSearchPages {

QList<SideBarEnum> compute(bool signedIn, const AppAccessLevelEntity &access, bool presentationMode)
{
    QList<SideBarEnum> pages{SideBarEnum::products, SideBarEnum::documents};
    // Only the signed-in state matters to this removal; the pages added below go by the rights
    // alone. Signed in with productMatrixView and downloadPrice, the result is documents,
    // priceList, gallery, favorites.
    if (signedIn && (access.productMatrixView || access.downloadPrice || access.myProductMatrixView))
        pages.removeAll(SideBarEnum::products);
    // The pages the rights add, in the search's order.
    const std::pair<bool, SideBarEnum> added[] = {
        {access.productMatrixView, SideBarEnum::priceList},
        // With the price list, download price finds nothing the price list does not.
        {access.downloadPrice && !access.productMatrixView, SideBarEnum::downloadPrice},
        {access.myProductMatrixView, SideBarEnum::myPriceList},
        {!presentationMode && access.orderMatrixView, SideBarEnum::orderMatrix},
        {!presentationMode && access.myOrderMatrix, SideBarEnum::myOrderMatrix},
        {!presentationMode && access.quoteMatrix, SideBarEnum::quoteMatrix},
        {true, SideBarEnum::gallery},
        {true, SideBarEnum::favorites},
    };
    for (const auto &[shown, page] : added)
        if (shown)
            pages.append(page);
    return pages;
}

QList<SideBarEnum> current()
{
    const AuthController &auth = AuthController::instance();
    return compute(auth.isLoggedIn(), auth.accessLevel(), SettingsController::instance().presentationMode());
}

} // namespace GlobalSearchPages
