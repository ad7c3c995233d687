#pragma once

#include "controllers/root_controller.h"

#include <QString>

// The shell's interface texts in English, in one place until the text catalog serves them.
namespace ShellTexts {

inline QString t(const char *english)
{
    return QString::fromUtf8(english);
}

inline QString sectionTitle(SideBarEnum section)
{
    switch (section) {
    case SideBarEnum::dashboard: return t("Dashboard");
    case SideBarEnum::documents: return t("Documents");
    case SideBarEnum::crm: return t("CRM");
    case SideBarEnum::priceList: return t("Price List");
    case SideBarEnum::downloadPrice: return t("Download Price");
    case SideBarEnum::orderMatrix: return t("Order Matrix");
    case SideBarEnum::quoteMatrix: return t("Quote Matrix");
    case SideBarEnum::quoteTool: return t("Quote Tool");
    case SideBarEnum::myPriceList: return t("My Price List");
    case SideBarEnum::myOrderMatrix: return t("My Order Matrix");
    case SideBarEnum::gallery: return t("Gallery");
    case SideBarEnum::products: return t("Products");
    case SideBarEnum::favorites: return t("Favorites");
    case SideBarEnum::login: return t("Login");
    case SideBarEnum::profile: return t("Profile");
    case SideBarEnum::partnersLocator: return t("Partner Locator");
    }
    return {};
}

// Empty results and pictures.
inline QString noDataAvailable() { return t("No Data Available"); }
inline QString noResultsFound() { return t("No Results Found"); }
inline QString forTheSearch() { return t("for the Search"); }
inline QString imageNotFound() { return t("Image Not Found"); }
inline QString tapToRetry() { return t("Tap to Retry"); }

// Sidebar.
inline QString welcome() { return t("Welcome"); }
inline QString sidebarLabel(SideBarEnum section, bool loggedIn)
{
    if (section == SideBarEnum::dashboard && !loggedIn)
        return welcome();
    return sectionTitle(section);
}

// Bottom bar.
inline QString syncingData() { return t("Syncing Data"); }
inline QString syncingMessage() { return t("The data is being synced from the server"); }
inline QString syncingError() { return t("Syncing Error"); }
inline QString syncErrorMessage() { return t("An error occur while syncing data from server"); }
inline QString dataSynced() { return t("Data Synced"); }
inline QString allDataSynced() { return t("All data is synced with the server"); }
inline QString retry() { return t("Retry"); }
inline QString sync() { return t("Sync"); }
inline QString all() { return t("All"); }
inline QString searchApp() { return t("Search App"); }
inline QString settings() { return t("Settings"); }
inline QString becomePartner() { return t("Become Partner"); }
inline QString notifications() { return t("Notifications"); }

// Profile menu.
inline QString view() { return t("view"); }
inline QString profile() { return t("Profile"); }
inline QString checkForUpdates() { return t("Check for Updates"); }
inline QString logout() { return t("Logout"); }
inline QString noName() { return t("------"); }

// Small components.
inline QString listView() { return t("List View"); }
inline QString gridView() { return t("Grid View"); }
inline QString back() { return t("Back"); }

// Welcome page.
inline QString welcomeTo() { return t("Welcome to"); }
inline QString companyWord() { return t("VANTORIX"); }
inline QString companyDescription() { return t("High Performance, Heavy Duty Networking Equipment"); }
inline QString productsTitle() { return t("Products"); }
inline QString productsDescription() { return t("Check out our product portfolio"); }
inline QString galleryTitle() { return t("Gallery"); }
inline QString galleryDescription() { return t("Real Images, PPTs, Videos, Marketing Collaterals and more"); }
inline QString youtubeTitle() { return t("Youtube Channel"); }
inline QString youtubeDescription() { return t("Videos, Product Configs and more"); }
inline QString partnersTitle() { return t("Channel Partners"); }
inline QString partnersDescription() { return t("Connect with our Authorized Channel Partners worldwide"); }
inline QString supportTitle() { return t("Support"); }
inline QString supportDescription() { return t("Connect with us for technical and/or general support"); }
inline QString unableToLaunchBrowser() { return t("Unable to launch Browser"); }
inline QString unableToLaunchWebsite() { return t("Unable to launch Website"); }

} // namespace ShellTexts
