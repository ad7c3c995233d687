#include "shell_bridge_controller.h"

ShellAccessFlags ShellAccessFlags::everything()
{
    return {true, true, true, true, true, true, true, true};
}

bool ShellBridgeController::maySection(SideBarEnum section) const
{
    const bool in = isLoggedIn.value();
    const ShellAccessFlags flags = access.value();
    switch (section) {
    case SideBarEnum::priceList:
        return in && flags.productMatrixView;
    case SideBarEnum::myPriceList:
        return in && flags.myProductMatrixView;
    case SideBarEnum::downloadPrice:
        return in && flags.downloadPrice;
    case SideBarEnum::crm:
        return in && flags.crmView;
    case SideBarEnum::orderMatrix:
        return in && flags.orderMatrixView;
    case SideBarEnum::myOrderMatrix:
        return in && flags.myOrderMatrix;
    case SideBarEnum::quoteMatrix:
        return in && flags.quoteMatrix;
    case SideBarEnum::quoteTool:
        return in && flags.quoteTool;
    case SideBarEnum::profile:
        return in;
    case SideBarEnum::dashboard:
    case SideBarEnum::documents:
    case SideBarEnum::gallery:
    case SideBarEnum::products:
    case SideBarEnum::favorites:
    case SideBarEnum::login:
    case SideBarEnum::partnersLocator:
        return true;
    }
    return false;
}
