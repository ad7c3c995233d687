/*
 * Maps a sidebar section to the text shown for it, fetching localized titles through the Tr
 * accessors at each call, so a title is not stored here and a caller that keeps one must ask again
 * after a language change. sidebarLabel builds on sectionTitle and overrides one case by sign-in
 * state. The remaining functions return fixed strings.
 */
#pragma once

#include "controllers/root_controller.h"
#include "l10n/text_accessors.h"

#include <QString>

// The shell's texts that the catalog lacks, and the sections' titles.
namespace ShellTexts {

// The same in every language.
inline QString crm()
{
    return QStringLiteral("CRM");
}
inline QString companyWord()
{
    return QStringLiteral("VANTORIX");
}
inline QString noName()
{
    return QStringLiteral("------");
}
// Not in the catalog.
inline QString syncingMessage()
{
    return QStringLiteral("The data is being synced from the server");
}

inline QString sectionTitle(SideBarEnum section)
{
    // The switch has no default label, which lets a compiler warn when a new enumerator lacks a
    // case.
    switch (section) {
    case SideBarEnum::dashboard: return Tr::sidebarTileDashboard();
    case SideBarEnum::documents: return Tr::sidebarTileDocuments();
    case SideBarEnum::crm: return crm();
    case SideBarEnum::priceList: return Tr::sidebarTilePriceList();
    case SideBarEnum::downloadPrice: return Tr::sidebarTileDownloadPrice();
    case SideBarEnum::orderMatrix: return Tr::sidebarTileOrderMatrix();
    case SideBarEnum::quoteMatrix: return Tr::sidebarTileQuoteMatrix();
    case SideBarEnum::quoteTool: return Tr::sidebarTileQuoteTool();
    case SideBarEnum::myPriceList: return Tr::constantMyPriceList();
    case SideBarEnum::myOrderMatrix: return Tr::constantMyOrderMatrix();
    case SideBarEnum::gallery: return Tr::sidebarTileGallery();
    case SideBarEnum::products: return Tr::sidebarTileProducts();
    case SideBarEnum::favorites: return Tr::sidebarTileFavorites();
    case SideBarEnum::login: return Tr::sidebarTileLogin();
    case SideBarEnum::profile: return Tr::constantProfile();
    case SideBarEnum::partnersLocator: return Tr::sidebarTilePartnerLocator();
    case SideBarEnum::softwareDownloads: return Tr::sidebarTileDownloads();
    }
    // Reached only by a value that matches no case; the caller then gets a null string, not an
    // error.
    return {};
}

// The sidebar button's label: the dashboard reads Welcome while signed out.
inline QString sidebarLabel(SideBarEnum section, bool loggedIn)
{
    // Only the dashboard depends on the sign-in state; sectionTitle does not know that state and
    // names the dashboard the same way for everyone.
    if (section == SideBarEnum::dashboard && !loggedIn)
        return Tr::sidebarTileWelcome();
    return sectionTitle(section);
}

} // namespace ShellTexts
