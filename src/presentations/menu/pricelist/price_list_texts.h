/*
 * Supplies the page's labels as inline functions, most of them generated by one macro that is
 * undefined again after use. A label is looked up at the moment of the call, so a caller that
 * stores the string keeps the old wording when the current catalog changes.
 */
#pragma once

#include "l10n/app_localizations.h"

#include <QString>

// The Price List page's interface texts: the current catalog's, else the English one.
namespace PriceListTexts {

// `key` is pasted in as the name of an AppLocalizations member function, so a wrong key fails to
// compile. `english` has to be a string literal, as QStringLiteral demands.
#define VTX_PRICE_LIST_TEXT(fn, key, english)                                                        \
    inline QString fn()                                                                             \
    {                                                                                               \
        const AppLocalizations *l10n = AppLocalizations::current();                                 \
        return l10n ? l10n->key() : QStringLiteral(english);                                        \
    }

VTX_PRICE_LIST_TEXT(priceList, sidebarTilePriceList, "Price List")
VTX_PRICE_LIST_TEXT(refresh, constantRefresh, "Refresh")
VTX_PRICE_LIST_TEXT(edit, constantEdit, "Edit")
VTX_PRICE_LIST_TEXT(download, buttonDownload, "Download")
VTX_PRICE_LIST_TEXT(editSelectedProducts, constantEditSelectedProducts, "Edit Selected Products")
VTX_PRICE_LIST_TEXT(addPinnedProductsToQuote, constantAddPinnedProductsToQuote, "Add Pinned Products to Quote")
VTX_PRICE_LIST_TEXT(noProductsAvailable, noResultFoundNoProductsAvailable, "No Products Available")
VTX_PRICE_LIST_TEXT(somethingWentWrong, messageBannerSomethingWentWrong, "Something went wrong")
#undef VTX_PRICE_LIST_TEXT

// "No " + title + " Available".
inline QString noCategoryProductsAvailable(const QString &title)
{
    const AppLocalizations *l10n = AppLocalizations::current();
    // Without a catalog, the title "Cables" gives "No Cables Available".
    return l10n ? l10n->noResultFoundNoProductsAvailableCustom(title) : QStringLiteral("No %1 Available").arg(title);
}

} // namespace PriceListTexts
