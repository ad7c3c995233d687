#pragma once

#include "l10n/app_localizations.h"

#include <QString>

// The quote matrix's interface texts: the current catalog's, else the English one.
namespace QuoteMatrixTexts {

#define VTX_QUOTE_MATRIX_TEXT(fn, key, english)                                                      \
    inline QString fn()                                                                             \
    {                                                                                               \
        const AppLocalizations *l10n = AppLocalizations::current();                                 \
        return l10n ? l10n->key() : QStringLiteral(english);                                        \
    }

VTX_QUOTE_MATRIX_TEXT(quoteMatrix, sidebarTileQuoteMatrix, "Quote Matrix")
VTX_QUOTE_MATRIX_TEXT(refresh, constantRefresh, "Refresh")
VTX_QUOTE_MATRIX_TEXT(quotes, constantQuotes, "Quotes")
VTX_QUOTE_MATRIX_TEXT(products, sidebarTileProducts, "Products")
VTX_QUOTE_MATRIX_TEXT(company, constantCompany, "Company")
VTX_QUOTE_MATRIX_TEXT(country, constantCountry, "Country")
VTX_QUOTE_MATRIX_TEXT(reset, constantReset, "Reset")
VTX_QUOTE_MATRIX_TEXT(notInPresentationMode, constantDataNotAvailableInPresentationMode,
                      "Data not available in presentation mode")
VTX_QUOTE_MATRIX_TEXT(failedToLoadTheQuotes, constantFailedToLoadTheQuotes, "Failed to load the Quotes")
VTX_QUOTE_MATRIX_TEXT(tip, constantTip, "Tip")
VTX_QUOTE_MATRIX_TEXT(checkConnection, constantPleaseCheckYourInternetConnectionIsStable,
                      "Please check your Internet Connection is Stable")
VTX_QUOTE_MATRIX_TEXT(noQuotesFound, constantNoQuotesFound, "No Quotes Found")
VTX_QUOTE_MATRIX_TEXT(retry, constantRetry, "Retry")
VTX_QUOTE_MATRIX_TEXT(companyName, constantCompanyName, "Company Name")
VTX_QUOTE_MATRIX_TEXT(status, constantStatus, "Status")
VTX_QUOTE_MATRIX_TEXT(quantity, constantQuantity, "Quantity")
VTX_QUOTE_MATRIX_TEXT(price, constantPrice, "Price")
VTX_QUOTE_MATRIX_TEXT(quoteDate, constantQuoteDate, "Quote Date")
VTX_QUOTE_MATRIX_TEXT(downloadExcel, constantDownloadExcel, "Download Excel")
VTX_QUOTE_MATRIX_TEXT(download, buttonDownload, "Download")
VTX_QUOTE_MATRIX_TEXT(edit, constantEdit, "Edit")
VTX_QUOTE_MATRIX_TEXT(quoteStatus, constantQuoteStatus, "Quote Status")
VTX_QUOTE_MATRIX_TEXT(deleteText, constantDelete, "Delete")
VTX_QUOTE_MATRIX_TEXT(quoteStatusUpdated, constantQuoteStatusUpdated, "Quote status updated")
VTX_QUOTE_MATRIX_TEXT(failedToUpdateStatus, constantFailedToUpdateTheQuoteStatus, "Failed to update the quote status")
VTX_QUOTE_MATRIX_TEXT(somethingWentWrong, messageBannerSomethingWentWrong, "Something went wrong")
VTX_QUOTE_MATRIX_TEXT(quoteDeleted, constantQuoteDeletedSuccessfully, "Quote Deleted Successfully")
VTX_QUOTE_MATRIX_TEXT(deleteQuote, constantDeleteQuote, "Delete Quote")
VTX_QUOTE_MATRIX_TEXT(quoteNumber, constantQuoteNumber, "Quote Number")
VTX_QUOTE_MATRIX_TEXT(grandTotal, constantGrandTotal, "Grand Total")
VTX_QUOTE_MATRIX_TEXT(select, constantSelect, "Select")
VTX_QUOTE_MATRIX_TEXT(name, constantName, "Name")
VTX_QUOTE_MATRIX_TEXT(amount, constantAmount, "Amount")
VTX_QUOTE_MATRIX_TEXT(frequency, constantFrequency, "Frequency")
VTX_QUOTE_MATRIX_TEXT(noResultsFound, noResultFoundNoResultsFound, "No Results Found")
VTX_QUOTE_MATRIX_TEXT(deleteTheQuote, constantAreYouSureYouWantToDeleteTheQuote, "Are you sure you want to delete the Quote")
VTX_QUOTE_MATRIX_TEXT(cannotBeUndone, constantThisActionCannotBeUndone, "This action cannot be undone")
VTX_QUOTE_MATRIX_TEXT(discardTheChanges, constantAreYouSureWantToDiscardTheChanges, "Are you sure want to discard the changes")
#undef VTX_QUOTE_MATRIX_TEXT

// Lower-cased, then the first character upper-cased.
inline QString sentenceCase(const QString &text)
{
    QString out = text.toLower();
    if (!out.isEmpty())
        out[0] = out[0].toUpper();
    return out;
}

// The failure message of a list: its title and the connection tip, on two lines.
inline QString failureMessage(const QString &title)
{
    return sentenceCase(title) + QStringLiteral(".\n") + tip() + QStringLiteral(": ") + sentenceCase(checkConnection())
           + QLatin1Char('.');
}

} // namespace QuoteMatrixTexts
