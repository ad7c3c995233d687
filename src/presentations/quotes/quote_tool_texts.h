/*
 * Supplies the wording of the quote tool's screens as small functions that return a QString. One
 * macro turns a table of rows into these functions and is undefined after the last row, so new
 * rows belong above that point and the macro's name does not leak into the files that include this
 * one. The functions keep no state: each asks for the current catalog when it is called. Text
 * fetched after a change of catalog therefore comes from the new one, while a string already set
 * on a widget stays as it was until the widget asks again.
 */
#pragma once

#include "l10n/app_localizations.h"

#include <QString>

// The quote tool screens' interface texts: the current catalog's text, the English one when no
// catalog is set.
namespace QuoteToolTexts {

// Writes one function per row: fn is its name, key the catalog method it calls and english the
// fallback. The row for cancel, for example, becomes cancel(), which returns buttonCancel() from
// the catalog, or "Cancel" when current() gives null. Because key is pasted in as a method call, a
// misspelt one stops the build instead of showing a wrong text. The fallback has to be a string
// literal, since QStringLiteral builds its data at compile time. The functions are inline so that
// several source files can include them without clashing at link time.
#define VTX_QUOTE_TOOL_TEXT(fn, key, english)                                                       \
    inline QString fn()                                                                             \
    {                                                                                               \
        const AppLocalizations *l10n = AppLocalizations::current();                                 \
        return l10n ? l10n->key() : QStringLiteral(english);                                        \
    }

// The function's name and the catalog's key are independent: noTextCopied reads
// messageBannerNoTextCopied, so renaming one leaves the other alone. The order of rows has no
// effect, but a function name can appear once only, as a second definition would not compile. A
// fallback may hold a line break, as the one for addProductsToPrepareQuote does.
VTX_QUOTE_TOOL_TEXT(quoteTool, sidebarTileQuoteTool, "Quote Tool")
VTX_QUOTE_TOOL_TEXT(products, sidebarTileProducts, "Products")
VTX_QUOTE_TOOL_TEXT(refresh, constantRefresh, "Refresh")
VTX_QUOTE_TOOL_TEXT(newQuote, constantNewQuote, "New Quote")
VTX_QUOTE_TOOL_TEXT(download, buttonDownload, "Download")
VTX_QUOTE_TOOL_TEXT(downloadExcel, constantDownloadExcel, "Download Excel")
VTX_QUOTE_TOOL_TEXT(addProductsToDownload, constantAddProductsToDownloadAQuote, "Add products to download a quote")
VTX_QUOTE_TOOL_TEXT(quantity, constantQuantity, "Quantity")
VTX_QUOTE_TOOL_TEXT(productCode, constantProductCode, "Product Code")
VTX_QUOTE_TOOL_TEXT(unitPrice, constantUnitPrice, "Unit Price")
VTX_QUOTE_TOOL_TEXT(listPrice, constantListPrice, "List Price")
VTX_QUOTE_TOOL_TEXT(discount, constantDiscount, "Discount")
VTX_QUOTE_TOOL_TEXT(lineTotal, constantLineTotal, "Line Total")
VTX_QUOTE_TOOL_TEXT(localCurrency, constantLocalCurrency, "Local Currency")
VTX_QUOTE_TOOL_TEXT(stock, constantStock, "Stock")
VTX_QUOTE_TOOL_TEXT(totalStock, constantTotalStock, "Total Stock")
VTX_QUOTE_TOOL_TEXT(office, constantOffice, "Office")
VTX_QUOTE_TOOL_TEXT(ready, constantReady, "Ready")
VTX_QUOTE_TOOL_TEXT(incoming, constantIncoming, "Incoming")
VTX_QUOTE_TOOL_TEXT(productWeight, constantProductWeight, "Product Weight")
VTX_QUOTE_TOOL_TEXT(cartonWeight, constantCartonWeight, "Carton Weight")
VTX_QUOTE_TOOL_TEXT(cartonQuantity, constantCartonQuantity, "Carton Quantity")
VTX_QUOTE_TOOL_TEXT(totalWeight, constantTotalWeight, "Total Weight")
VTX_QUOTE_TOOL_TEXT(shippingAmount, constantShippingAmount, "Shipping Amount")
VTX_QUOTE_TOOL_TEXT(grandTotal, constantGrandTotal, "Grand Total")
VTX_QUOTE_TOOL_TEXT(addProductsToPrepareQuote, constantAddProductsToPrepareQuote, "Add Products\nTo Prepare Quote")
VTX_QUOTE_TOOL_TEXT(noTextCopied, messageBannerNoTextCopied, "No Text Copied")
VTX_QUOTE_TOOL_TEXT(reorder, constantReorder, "Reorder")
VTX_QUOTE_TOOL_TEXT(outOfStock, constantOutOfStock, "Out of Stock")
VTX_QUOTE_TOOL_TEXT(stockAvailable, constantStockAvailable, "Stock Available")
VTX_QUOTE_TOOL_TEXT(stockPartiallyAvailable, constantStockPartiallyAvailable, "Stock partially available")
VTX_QUOTE_TOOL_TEXT(selectCustomer, constantSelectCustomer, "Select Customer")
VTX_QUOTE_TOOL_TEXT(edited, constantEdited, "Edited")
VTX_QUOTE_TOOL_TEXT(priceTable, constantPriceTable, "Price Table")
VTX_QUOTE_TOOL_TEXT(stockTable, constantStockTable, "Stock Table")
VTX_QUOTE_TOOL_TEXT(cartonTable, constantCartonTable, "Carton Table")
VTX_QUOTE_TOOL_TEXT(customer, constantCustomer, "Customer")
VTX_QUOTE_TOOL_TEXT(contactPerson, constantContactPerson, "Contact Person")
VTX_QUOTE_TOOL_TEXT(company, constantCompany, "Company")
VTX_QUOTE_TOOL_TEXT(selectCompany, constantSelectCompany, "Select Company")
VTX_QUOTE_TOOL_TEXT(selectUser, constantSelectUser, "Select User")
VTX_QUOTE_TOOL_TEXT(quoteType, constantQuoteType, "Quote Type")
VTX_QUOTE_TOOL_TEXT(basic, constantBasic, "Basic")
VTX_QUOTE_TOOL_TEXT(standard, constantStandard, "Standard")
VTX_QUOTE_TOOL_TEXT(exWorks, constantExWorks, "Ex Works")
VTX_QUOTE_TOOL_TEXT(currency, constantCurrency, "Currency")
VTX_QUOTE_TOOL_TEXT(priceFormat, constantPriceFormat, "Price Format")
VTX_QUOTE_TOOL_TEXT(volume, constantVolume, "Volume")
VTX_QUOTE_TOOL_TEXT(level, constantLevel, "Level")
VTX_QUOTE_TOOL_TEXT(levelPrice, constantLevelPrice, "Level Price")
VTX_QUOTE_TOOL_TEXT(percent, constantPercent, "Percent")
VTX_QUOTE_TOOL_TEXT(amount, constantAmount, "Amount")
VTX_QUOTE_TOOL_TEXT(discardChanges, constantDiscardChanges, "Discard Changes")
VTX_QUOTE_TOOL_TEXT(discardQuestion, constantAreYouSureWantToDiscardTheChanges, "Are you sure want to discard the changes")
VTX_QUOTE_TOOL_TEXT(discard, constantDiscard, "Discard")
VTX_QUOTE_TOOL_TEXT(cancel, buttonCancel, "Cancel")

#undef VTX_QUOTE_TOOL_TEXT

} // namespace QuoteToolTexts
