/*
 * Generates one small function for each interface text of the section, so callers name a function
 * instead of a catalog key. Each call asks for the current catalog afresh, which means a text
 * fetched after a language change comes from the new catalog, while a string already handed to a
 * widget stays as it was. The generating macro is undefined at the end and doesn't reach files
 * that include this header.
 */
#pragma once

#include "l10n/app_localizations.h"

#include <QString>

// The My Price List section's interface texts: the current catalog's, else the English one.
namespace MyPriceListTexts {

// `fn` is the function to create, `key` a member function of AppLocalizations and `english` a
// string literal, as QStringLiteral requires. A key the catalog class lacks fails to compile, so
// the English text serves only when there is no current catalog, not when a translation comes back
// empty. The functions are inline so that several source files can include them.
#define VTX_MY_PRICE_LIST_TEXT(fn, key, english)                                                     \
    inline QString fn()                                                                             \
    {                                                                                               \
        const AppLocalizations *l10n = AppLocalizations::current();                                 \
        return l10n ? l10n->key() : QStringLiteral(english);                                        \
    }

// For example, this line creates myPriceList(), which returns constantMyPriceList() from the
// catalog, or "My Price List" when current() is null.
VTX_MY_PRICE_LIST_TEXT(myPriceList, constantMyPriceList, "My Price List")
VTX_MY_PRICE_LIST_TEXT(refresh, constantRefresh, "Refresh")
VTX_MY_PRICE_LIST_TEXT(edit, constantEdit, "Edit")
VTX_MY_PRICE_LIST_TEXT(download, buttonDownload, "Download")
VTX_MY_PRICE_LIST_TEXT(pinned, constantPinned, "Pinned")
VTX_MY_PRICE_LIST_TEXT(filtered, constantFiltered, "Filtered")
VTX_MY_PRICE_LIST_TEXT(products, sidebarTileProducts, "Products")
VTX_MY_PRICE_LIST_TEXT(allPinnedProducts, constantAllPinnedProducts, "All Pinned Products")
VTX_MY_PRICE_LIST_TEXT(allFilteredProducts, constantAllFilteredProducts, "All Filtered Products")
VTX_MY_PRICE_LIST_TEXT(allProducts, constantAllProducts, "All Products")
VTX_MY_PRICE_LIST_TEXT(noProductsAvailable, noResultFoundNoProductsAvailable, "No Products Available")
VTX_MY_PRICE_LIST_TEXT(somethingWentWrong, messageBannerSomethingWentWrong, "Something went wrong")
VTX_MY_PRICE_LIST_TEXT(editSelectedProducts, constantEditSelectedProducts, "Edit Selected Products")
VTX_MY_PRICE_LIST_TEXT(selectProductsToEdit, constantSelectProductsToEdit, "Select Products to Edit")
VTX_MY_PRICE_LIST_TEXT(updateProductsData, constantUpdateProductsData, "Update Products Data")
VTX_MY_PRICE_LIST_TEXT(cancel, buttonCancel, "Cancel")
VTX_MY_PRICE_LIST_TEXT(update, constantUpdate, "Update")
VTX_MY_PRICE_LIST_TEXT(productCode, constantProductCode, "Product Code")
VTX_MY_PRICE_LIST_TEXT(description, constantDescription, "Description")
VTX_MY_PRICE_LIST_TEXT(series, constantSeries, "Series")
VTX_MY_PRICE_LIST_TEXT(stock, constantStock, "Stock")
VTX_MY_PRICE_LIST_TEXT(price, constantPrice, "Price")
VTX_MY_PRICE_LIST_TEXT(pin, constantPin, "Pin")
VTX_MY_PRICE_LIST_TEXT(unpin, constantUnpin, "Unpin")
VTX_MY_PRICE_LIST_TEXT(copy, buttonCopy, "Copy")
VTX_MY_PRICE_LIST_TEXT(productsDataUpdated, constantProductsDataUpdated, "Products Data Updated")
VTX_MY_PRICE_LIST_TEXT(exceptTheFollowingProducts, constantExceptTheFollowingProducts, "Except the following products")
VTX_MY_PRICE_LIST_TEXT(pricingErrors, constantProductsThatHaveErrorInUpdatingTheirPricing,
                       "Products that have error in updating their pricing")
VTX_MY_PRICE_LIST_TEXT(stockErrors, constantProductsThatHaveErrorInUpdatingTheirStock,
                       "Products that have error in updating their stocks")
VTX_MY_PRICE_LIST_TEXT(discardChanges, constantDiscardChanges, "Discard Changes")
VTX_MY_PRICE_LIST_TEXT(areYouSure, constantAreYouSureWantToDiscardTheChanges, "Are you sure want to discard the changes")
VTX_MY_PRICE_LIST_TEXT(changesLost, constantAllTheChangesThatYouHaveDoneWillBeLost,
                       "All the changes that you have done will be lost")
VTX_MY_PRICE_LIST_TEXT(goBack, constantGoBack, "Go Back")
VTX_MY_PRICE_LIST_TEXT(discard, constantDiscard, "Discard")
#undef VTX_MY_PRICE_LIST_TEXT

} // namespace MyPriceListTexts
