#pragma once

#include "controllers/root_controller.h"
#include "l10n/app_localizations.h"

#include <QString>

// The shell's interface texts: the current catalog's text, the English one when no catalog is
// set. A read inside Reactive::watch follows language changes.
namespace ShellTexts {

#define VTX_SHELL_TEXT(fn, key, english)                                                            \
    inline QString fn()                                                                             \
    {                                                                                               \
        const AppLocalizations *l10n = AppLocalizations::current();                                 \
        return l10n ? l10n->key() : QStringLiteral(english);                                        \
    }

VTX_SHELL_TEXT(welcome, sidebarTileWelcome, "Welcome")
VTX_SHELL_TEXT(dashboard, sidebarTileDashboard, "Dashboard")
VTX_SHELL_TEXT(products, sidebarTileProducts, "Products")
VTX_SHELL_TEXT(documents, sidebarTileDocuments, "Documents")
VTX_SHELL_TEXT(priceList, sidebarTilePriceList, "Price List")
VTX_SHELL_TEXT(myPriceList, constantMyPriceList, "My Price List")
VTX_SHELL_TEXT(downloadPrice, sidebarTileDownloadPrice, "Download Price")
VTX_SHELL_TEXT(orderMatrix, sidebarTileOrderMatrix, "Order Matrix")
VTX_SHELL_TEXT(myOrderMatrix, constantMyOrderMatrix, "My Order Matrix")
VTX_SHELL_TEXT(quoteMatrix, sidebarTileQuoteMatrix, "Quote Matrix")
VTX_SHELL_TEXT(quoteTool, sidebarTileQuoteTool, "Quote Tool")
VTX_SHELL_TEXT(gallery, sidebarTileGallery, "Gallery")
VTX_SHELL_TEXT(downloads, sidebarTileDownloads, "Downloads")
VTX_SHELL_TEXT(partnerLocator, sidebarTilePartnerLocator, "Partner Locator")
VTX_SHELL_TEXT(favorites, sidebarTileFavorites, "Favorites")
VTX_SHELL_TEXT(login, sidebarTileLogin, "Login")
VTX_SHELL_TEXT(settings, sidebarTileSettings, "Settings")
VTX_SHELL_TEXT(noDataAvailable, noResultFoundNoDataAvailable, "No Data Available")
VTX_SHELL_TEXT(noResultsFound, noResultFoundNoResultsFound, "No Results Found")
VTX_SHELL_TEXT(forTheSearch, noResultFoundForTheSearch, "for the Search")
VTX_SHELL_TEXT(imageNotFound, constantImageNotFound, "Image Not Found")
VTX_SHELL_TEXT(tapToRetry, constantTapToRetry, "Tap to Retry")
VTX_SHELL_TEXT(syncingData, constantSyncingData, "Syncing Data")
VTX_SHELL_TEXT(syncingError, constantSyncingError, "Syncing Error")
VTX_SHELL_TEXT(syncErrorMessage, constantAnErrorOccurWhileSyncingDataFromServer, "An error occur while syncing data from server")
VTX_SHELL_TEXT(dataSynced, constantDataSynced, "Data Synced")
VTX_SHELL_TEXT(allDataSynced, constantAllDataIsSyncedWithTheServer, "All data is synced with the server")
VTX_SHELL_TEXT(retry, constantRetry, "Retry")
VTX_SHELL_TEXT(sync, constantSync, "Sync")
VTX_SHELL_TEXT(all, buttonAll, "All")
VTX_SHELL_TEXT(searchApp, constantSearchApp, "Search App")
VTX_SHELL_TEXT(becomePartner, constantBecomePartner, "Become Partner")
VTX_SHELL_TEXT(view, buttonView, "view")
VTX_SHELL_TEXT(profile, constantProfile, "Profile")
VTX_SHELL_TEXT(checkForUpdates, constantCheckForUpdates, "Check for Updates")
VTX_SHELL_TEXT(logout, constantLogout, "Logout")
VTX_SHELL_TEXT(listView, buttonTooltipListView, "List View")
VTX_SHELL_TEXT(gridView, buttonTooltipGridView, "Grid View")
VTX_SHELL_TEXT(back, buttonBack, "Back")
VTX_SHELL_TEXT(welcomeTo, welcomePageCompanyWelcome, "Welcome to")
VTX_SHELL_TEXT(companyDescription, welcomePageCompanyDescription, "High Performance, Heavy Duty Networking Equipment")
VTX_SHELL_TEXT(productsTitle, welcomePageProductsTitle, "Products")
VTX_SHELL_TEXT(productsDescription, welcomePageProductsDescription, "Check out our product portfolio")
VTX_SHELL_TEXT(galleryTitle, welcomePageGalleryTitle, "Gallery")
VTX_SHELL_TEXT(galleryDescription, welcomePageGalleryDescription, "Real Images, PPTs, Videos, Marketing Collaterals and more")
VTX_SHELL_TEXT(youtubeTitle, welcomePageYoutubeTitle, "Youtube Channel")
VTX_SHELL_TEXT(youtubeDescription, welcomePageYoutubeDescription, "Videos, Product Configs and more")
VTX_SHELL_TEXT(partnersTitle, welcomePageChannelPartnersTitle, "Channel Partners")
VTX_SHELL_TEXT(partnersDescription, welcomePageChannelPartnersDescription, "Connect with our Authorized Channel Partners worldwide")
VTX_SHELL_TEXT(supportTitle, welcomePageSupportTitle, "Support")
VTX_SHELL_TEXT(supportDescription, welcomePageSupportDescription, "Connect with us for technical and/or general support")
VTX_SHELL_TEXT(unableToLaunchBrowser, messageBannerUnableToLaunchBrowser, "Unable to launch Browser")
VTX_SHELL_TEXT(unableToLaunchWebsite, messageBannerUnableToLaunchWebsite, "Unable to launch Website")
#undef VTX_SHELL_TEXT

// The same in every language.
inline QString crm() { return QStringLiteral("CRM"); }
inline QString companyWord() { return QStringLiteral("VANTORIX"); }
inline QString noName() { return QStringLiteral("------"); }
// Not in the catalog.
inline QString syncingMessage() { return QStringLiteral("The data is being synced from the server"); }

inline QString sectionTitle(SideBarEnum section)
{
    switch (section) {
    case SideBarEnum::dashboard: return dashboard();
    case SideBarEnum::documents: return documents();
    case SideBarEnum::crm: return crm();
    case SideBarEnum::priceList: return priceList();
    case SideBarEnum::downloadPrice: return downloadPrice();
    case SideBarEnum::orderMatrix: return orderMatrix();
    case SideBarEnum::quoteMatrix: return quoteMatrix();
    case SideBarEnum::quoteTool: return quoteTool();
    case SideBarEnum::myPriceList: return myPriceList();
    case SideBarEnum::myOrderMatrix: return myOrderMatrix();
    case SideBarEnum::gallery: return gallery();
    case SideBarEnum::products: return products();
    case SideBarEnum::favorites: return favorites();
    case SideBarEnum::login: return login();
    case SideBarEnum::profile: return profile();
    case SideBarEnum::partnersLocator: return partnerLocator();
    case SideBarEnum::softwareDownloads: return downloads();
    }
    return {};
}

// The sidebar button's label: the dashboard reads Welcome while signed out.
inline QString sidebarLabel(SideBarEnum section, bool loggedIn)
{
    if (section == SideBarEnum::dashboard && !loggedIn)
        return welcome();
    return sectionTitle(section);
}

} // namespace ShellTexts
