/*
 * Supplies interface texts through small functions that ask for the current localisation on each
 * call and fall back to built-in English when there is none. Texts without a parameter are
 * generated by one macro, which is undefined again after the list; those that insert a name or a
 * search text are written out below it. Nothing is cached here, so a caller that stores a returned
 * string keeps the language of that moment and has to call again to get another. All the functions
 * are inline, which lets several source files include the header.
 */
#pragma once

#include "l10n/app_localizations.h"

#include <QString>

// The catalog screens' interface texts: the current catalog's text, the English one when no
// catalog is set. A read inside Reactive::watch follows language changes.
namespace ProductsTexts {

// Makes one function without parameters. fn becomes its name and has to be unique in the
// namespace, since two such functions could not be overloaded. key is pasted in as a member call
// on AppLocalizations, so a misspelt key stops the build instead of showing a wrong text. english
// has to be a string literal, because QStringLiteral builds its data at compile time.
#define VTX_PRODUCTS_TEXT(fn, key, english)                                                         \
    inline QString fn()                                                                             \
    {                                                                                               \
        const AppLocalizations *l10n = AppLocalizations::current();                                 \
        return l10n ? l10n->key() : QStringLiteral(english);                                        \
    }

// This entry becomes products(), which returns sidebarTileProducts() of the current localisation,
// or "Products" without one. Entries may share a key and differ only in the fallback: datasheet()
// and datasheetItem() both use buttonDatasheet, so they return the same text with a localisation
// set, and "Data Sheet" and "Datasheet" without. The same holds for softwares() and software().
VTX_PRODUCTS_TEXT(products, sidebarTileProducts, "Products")
VTX_PRODUCTS_TEXT(promotions, sidebarTilePromotions, "Promotions")
VTX_PRODUCTS_TEXT(gallery, sidebarTileGallery, "Gallery")
VTX_PRODUCTS_TEXT(back, buttonBack, "Back")
VTX_PRODUCTS_TEXT(copy, buttonCopy, "Copy")
VTX_PRODUCTS_TEXT(like, buttonLike, "Like")
VTX_PRODUCTS_TEXT(unlike, constantUnlike, "Unlike")
VTX_PRODUCTS_TEXT(addToQuote, constantAddToQuote, "Add to Quote")
VTX_PRODUCTS_TEXT(share, constantShare, "Share")
VTX_PRODUCTS_TEXT(add, constantAdd, "Add")
VTX_PRODUCTS_TEXT(toQuote, constantToQuote, "to Quote")
VTX_PRODUCTS_TEXT(datasheet, buttonDatasheet, "Data Sheet")
VTX_PRODUCTS_TEXT(cliGuide, buttonCLIGuide, "CLI Guide")
VTX_PRODUCTS_TEXT(guiGuide, buttonGUIGuide, "GUI Guide")
VTX_PRODUCTS_TEXT(documentation, downloadsPageButtonTextDocumentation, "Documentation")
VTX_PRODUCTS_TEXT(showcase, constantShowcase, "Showcase")
VTX_PRODUCTS_TEXT(imageNotFound, constantImageNotFound, "Image Not Found")
VTX_PRODUCTS_TEXT(noProductsAvailable, noResultFoundNoProductsAvailable, "No Products Available")
// The series page writes its own English fallback for the same key.
VTX_PRODUCTS_TEXT(noProductAvailable, noResultFoundNoProductsAvailable, "No Product Available")
VTX_PRODUCTS_TEXT(noFavoriteProducts, noResultFoundNoFavoriteProducts, "No Favorite Products")
VTX_PRODUCTS_TEXT(hideFavorites, constantHideFavorites, "Hide Favorites")
VTX_PRODUCTS_TEXT(showFavorites, constantShowFavorites, "Show Favorites")
VTX_PRODUCTS_TEXT(filterUnavailable, constantFilterUnavailableUntilDataIsFetching,
                  "Filter unavailable until data is fetching")
VTX_PRODUCTS_TEXT(addedToFavorites, constantAddedToFavorites, "Added to Favorites")
VTX_PRODUCTS_TEXT(removedFromFavorites, constantRemovedFromFavorites, "Removed from Favorites")
VTX_PRODUCTS_TEXT(copied, messageBannerCopied, "Copied")
VTX_PRODUCTS_TEXT(failedToCopy, constantFailedToCopy, "Failed to Copy")
VTX_PRODUCTS_TEXT(productHighlights, constantProductHighlights, "Product Highlights")
VTX_PRODUCTS_TEXT(hardwareHighlights, constantHardwareHighlights, "Hardware Highlights")
VTX_PRODUCTS_TEXT(softwareHighlights, constantSoftwareHighlights, "Software Highlights")
VTX_PRODUCTS_TEXT(copyProductHighlights, constantCopyProductHighlights, "Copy Product Highlights")
VTX_PRODUCTS_TEXT(copyHardwareHighlights, constantCopyHardwareHighlights, "Copy Hardware Highlights")
VTX_PRODUCTS_TEXT(copySoftwareHighlights, constantCopySoftwareHighlights, "Copy Software Highlights")
VTX_PRODUCTS_TEXT(copiedProductHighlights, constantCopiedProductHighlights, "Copied Product Highlights")
VTX_PRODUCTS_TEXT(copiedHardwareHighlights, constantCopiedHardwareHighlights, "Copied Hardware Highlights")
VTX_PRODUCTS_TEXT(copiedSoftwareHighlights, constantCopiedSoftwareHighlights, "Copied Software Highlights")
VTX_PRODUCTS_TEXT(hardwareHeader, constantHARDWAREHIGHLIGHTS, "HARDWARE HIGHLIGHTS")
VTX_PRODUCTS_TEXT(softwareHeader, constantSOFTWAREHIGHLIGHTS, "SOFTWARE HIGHLIGHTS")
VTX_PRODUCTS_TEXT(stocks, constantStocks, "Stocks")
VTX_PRODUCTS_TEXT(pricing, constantPricing, "Pricing")
VTX_PRODUCTS_TEXT(carton, constantCarton, "Carton")
VTX_PRODUCTS_TEXT(cartonQuantity, constantCartonQuantity, "Carton Quantity")
VTX_PRODUCTS_TEXT(cartonWeight, constantCartonWeight, "Carton Weight")
VTX_PRODUCTS_TEXT(edit, constantEdit, "Edit")
VTX_PRODUCTS_TEXT(partner, constantPartner, "Partner")
VTX_PRODUCTS_TEXT(stock, constantStock, "Stock")
VTX_PRODUCTS_TEXT(price, constantPrice, "Price")
VTX_PRODUCTS_TEXT(videos, constantVideos, "Videos")
VTX_PRODUCTS_TEXT(youtube, buttonYoutube, "Youtube")
VTX_PRODUCTS_TEXT(viewAll, buttonViewAll, "View All")
VTX_PRODUCTS_TEXT(openInBrowser, constantOpenInBrowser, "Open In Browser")
VTX_PRODUCTS_TEXT(search, textFieldHintTextSearch, "Search")
VTX_PRODUCTS_TEXT(unableToLaunchYoutube, messageBannerUnableToLaunchYoutube, "Unable to launch Youtube")
VTX_PRODUCTS_TEXT(unableToLaunchTheVideo, messageBannerUnableToLaunchTheVideo, "Unable to launch the video")
VTX_PRODUCTS_TEXT(downloadDataSheet, buttonTooltipDownloadDataSheet, "Download Data Sheet")
VTX_PRODUCTS_TEXT(cancelDownload, buttonTooltipCancelDownload, "Cancel Download")
VTX_PRODUCTS_TEXT(somethingWentWrong, messageBannerSomethingWentWrong, "Something went wrong")
VTX_PRODUCTS_TEXT(downloadComplete, messageBannerDownloadComplete, "Download Complete")
VTX_PRODUCTS_TEXT(open, constantOpen, "Open")
VTX_PRODUCTS_TEXT(documents, sidebarTileDocuments, "Documents")
VTX_PRODUCTS_TEXT(favorites, sidebarTileFavorites, "Favorites")
VTX_PRODUCTS_TEXT(refresh, constantRefresh, "Refresh")
VTX_PRODUCTS_TEXT(downloads, sidebarTileDownloads, "Downloads")
VTX_PRODUCTS_TEXT(unableToDownload, messageBannerUnableToDownload, "Unable to Download")
VTX_PRODUCTS_TEXT(previousDownloading, messageBannerPreviousDownloadingInprogress, "Previous Downloading Inprogress")
VTX_PRODUCTS_TEXT(viewDocument, buttonView, "View")
VTX_PRODUCTS_TEXT(datasheetItem, buttonDatasheet, "Datasheet")
VTX_PRODUCTS_TEXT(softwares, downloadsPageButtonTextSoftware, "Softwares")
VTX_PRODUCTS_TEXT(software, downloadsPageButtonTextSoftware, "Software")
VTX_PRODUCTS_TEXT(noInternetConnection, messageBannerNoInternetConnection, "No Internet Connection!")
VTX_PRODUCTS_TEXT(retry, constantRetry, "Retry")
VTX_PRODUCTS_TEXT(searchedResultsFor, constantSearchedResultsFor, "Searched Results for")
VTX_PRODUCTS_TEXT(clear, buttonClear, "Clear")
VTX_PRODUCTS_TEXT(noDataAvailable, noResultFoundNoDataAvailable, "No Data Available")

#undef VTX_PRODUCTS_TEXT

// "No Products found for "text"".
inline QString noProductsFoundFor(const QString &text)
{
    // The text is passed on as it comes, neither trimmed nor checked for being empty.
    const AppLocalizations *l10n = AppLocalizations::current();
    // The localisation receives the text as an argument, so it can place it where its language
    // needs it. In the fallback arg() puts it between the quotes: abc gives No Products found for
    // "abc".
    return l10n ? l10n->noResultFoundNoProductsFoundForFilter(text)
                : QStringLiteral("No Products found for \"%1\"").arg(text);
}

// "No Softwares found for "text"".
inline QString noSoftwaresFoundFor(const QString &text)
{
    const AppLocalizations *l10n = AppLocalizations::current();
    // The fallback works as in noProductsFoundFor(), but the sentence has a localisation entry of
    // its own, so a change of wording has to be made in both.
    return l10n ? l10n->noResultFoundNoSoftwaresFoundForFilter(text)
                : QStringLiteral("No Softwares found for \"%1\"").arg(text);
}

// "No " + the name + " Available".
inline QString noNamedAvailable(const QString &name)
{
    // The name is inserted untranslated, so the caller has to pass it in the language shown.
    // Without a localisation, "Cables" gives "No Cables Available".
    const AppLocalizations *l10n = AppLocalizations::current();
    return l10n ? l10n->noResultFoundNoProductsAvailableCustom(name) : QStringLiteral("No %1 Available").arg(name);
}

// "No Videos Available".
inline QString noVideosAvailable()
{
    const AppLocalizations *l10n = AppLocalizations::current();
    // Uses the same localised sentence as noNamedAvailable(), with the localised word from
    // videos() as the name. The fallback is a whole literal and does not call videos(), so a
    // change to that function's English word has to be repeated here.
    return l10n ? l10n->noResultFoundNoProductsAvailableCustom(videos())
                : QStringLiteral("No Videos Available");
}

} // namespace ProductsTexts
