#include "controllers/global_search/global_search_pages.h"

#include "controllers/auth_controller.h"
#include "controllers/settings/settings_controller.h"

namespace GlobalSearchPages {

QList<SideBarEnum> compute(bool signedIn, const AppAccessLevelEntity &access, bool presentationMode)
{
    QList<SideBarEnum> pages{SideBarEnum::products, SideBarEnum::documents};
    if (signedIn && (access.productMatrixView || access.downloadPrice || access.myProductMatrixView))
        pages.removeAll(SideBarEnum::products);
    if (access.productMatrixView)
        pages.append(SideBarEnum::priceList);
    // With the price list, download price finds nothing the price list does not.
    if (access.downloadPrice && !access.productMatrixView)
        pages.append(SideBarEnum::downloadPrice);
    if (access.myProductMatrixView)
        pages.append(SideBarEnum::myPriceList);
    if (!presentationMode) {
        if (access.orderMatrixView)
            pages.append(SideBarEnum::orderMatrix);
        if (access.myOrderMatrix)
            pages.append(SideBarEnum::myOrderMatrix);
        if (access.quoteMatrix)
            pages.append(SideBarEnum::quoteMatrix);
    }
    pages.append(SideBarEnum::gallery);
    pages.append(SideBarEnum::favorites);
    return pages;
}

QList<SideBarEnum> current()
{
    const AuthController &auth = AuthController::instance();
    return compute(auth.isLoggedIn(), auth.accessLevel(), SettingsController::instance().presentationMode());
}

} // namespace GlobalSearchPages
