#pragma once

#include "l10n/app_localizations.h"
#include "presentations/menu/quote_matrix/quote_matrix_texts.h"

#include <QString>

// The order matrix's interface texts: the current catalog's, else the English one.
namespace OrderMatrixTexts {

#define VTX_ORDER_MATRIX_TEXT(fn, key, english)                                                      \
    inline QString fn()                                                                             \
    {                                                                                               \
        const AppLocalizations *l10n = AppLocalizations::current();                                 \
        return l10n ? l10n->key() : QStringLiteral(english);                                        \
    }

VTX_ORDER_MATRIX_TEXT(openOrder, constantOpenOrder, "Open Order")
VTX_ORDER_MATRIX_TEXT(editOrder, constantEditOrder, "Edit Order")
VTX_ORDER_MATRIX_TEXT(createShipment, constantCreateShipment, "Create Shipment")
VTX_ORDER_MATRIX_TEXT(paymentStatus, constantPaymentStatus, "Payment Status")
VTX_ORDER_MATRIX_TEXT(orderStatus, constantOrderStatus, "Order Status")
VTX_ORDER_MATRIX_TEXT(paymentReminder, constantPaymentReminder, "Payment Reminder")
VTX_ORDER_MATRIX_TEXT(paymentReceived, constantPaymentReceived, "Payment Received")
VTX_ORDER_MATRIX_TEXT(orderReceived, constantOrderReceived, "Order Received")
VTX_ORDER_MATRIX_TEXT(cancel, buttonCancel, "Cancel")
VTX_ORDER_MATRIX_TEXT(deleteText, constantDelete, "Delete")
VTX_ORDER_MATRIX_TEXT(cancelOrder, constantCancelOrder, "Cancel Order")
VTX_ORDER_MATRIX_TEXT(sureToCancel, constantAreYouSureYouWantToCancelTheOrder, "Are you sure you want to cancel the Order")
VTX_ORDER_MATRIX_TEXT(discard, constantDiscard, "Discard")
VTX_ORDER_MATRIX_TEXT(orderCancelled, constantOrderCancelledSuccessfully, "Order Cancelled Successfully")
VTX_ORDER_MATRIX_TEXT(orderNumber, constantOrderNumber, "Order Number")
VTX_ORDER_MATRIX_TEXT(company, constantCompany, "Company")
VTX_ORDER_MATRIX_TEXT(sureToOpen, constantAreYouSureYouWantToOpenTheOrder, "Are you sure you want to open the Order")
VTX_ORDER_MATRIX_TEXT(open, constantOpen, "Open")
VTX_ORDER_MATRIX_TEXT(orderOpened, constantOrderOpenedAgainSuccessfully, "Order Opened Again Successfully")
VTX_ORDER_MATRIX_TEXT(deleteOrder, constantDeleteOrder, "Delete Order")
VTX_ORDER_MATRIX_TEXT(sureToDelete, constantAreYouSureYouWantToDeleteTheOrder, "Are you sure you want to delete the Order")
VTX_ORDER_MATRIX_TEXT(cannotBeUndone, constantThisActionCannotBeUndone, "This action cannot be undone")
VTX_ORDER_MATRIX_TEXT(grandTotal, constantGrandTotal, "Grand Total")
VTX_ORDER_MATRIX_TEXT(orderDeleted, constantOrderDeletedSuccessfully, "Order Deleted Successfully")
VTX_ORDER_MATRIX_TEXT(failedToDelete, constantFailedToDeleteTheOrder, "Failed to delete the order")
VTX_ORDER_MATRIX_TEXT(paymentStatusUpdated, constantPaymentStatusUpdated, "Payment Status Updated")
VTX_ORDER_MATRIX_TEXT(failedToUpdatePayment, constantFailedToUpdatePaymentStatus, "Failed to update Payment Status")
VTX_ORDER_MATRIX_TEXT(orderStatusUpdated, constantOrderStatusUpdated, "Order status updated")
VTX_ORDER_MATRIX_TEXT(failedToUpdateOrderStatus, constantFailedToUpdateTheOrderStatus, "Failed to update the order status")
VTX_ORDER_MATRIX_TEXT(emailSent, constantEmailSentSuccessfully, "Email Sent Successfully")
VTX_ORDER_MATRIX_TEXT(failedToSendEmail, constantFailedToSentEmail, "Failed to sent email")
VTX_ORDER_MATRIX_TEXT(somethingWentWrong, messageBannerSomethingWentWrong, "Something went wrong")

VTX_ORDER_MATRIX_TEXT(orderMatrix, sidebarTileOrderMatrix, "Order Matrix")
VTX_ORDER_MATRIX_TEXT(orders, constantOrders, "Orders")
VTX_ORDER_MATRIX_TEXT(continent, constantContinent, "Continent")
VTX_ORDER_MATRIX_TEXT(country, constantCountry, "Country")
VTX_ORDER_MATRIX_TEXT(products, sidebarTileProducts, "Products")
VTX_ORDER_MATRIX_TEXT(create, constantCreate, "Create")
VTX_ORDER_MATRIX_TEXT(failedToLoadTheOrders, constantFailedToLoadTheOrders, "Failed to load the Orders")
VTX_ORDER_MATRIX_TEXT(noOrdersFound, constantNoOrdersFound, "No Orders Found")
VTX_ORDER_MATRIX_TEXT(companyName, constantCompanyName, "Company Name")
VTX_ORDER_MATRIX_TEXT(status, constantStatus, "Status")
VTX_ORDER_MATRIX_TEXT(quantity, constantQuantity, "Quantity")
VTX_ORDER_MATRIX_TEXT(price, constantPrice, "Price")
VTX_ORDER_MATRIX_TEXT(createdAt, constantCreatedAt, "Created At")
VTX_ORDER_MATRIX_TEXT(name, constantName, "Name")
VTX_ORDER_MATRIX_TEXT(value, constantValue, "Value")
VTX_ORDER_MATRIX_TEXT(volume, constantVolume, "Volume")
VTX_ORDER_MATRIX_TEXT(amount, constantAmount, "Amount")
VTX_ORDER_MATRIX_TEXT(select, constantSelect, "Select")
VTX_ORDER_MATRIX_TEXT(retry, constantRetry, "Retry")
VTX_ORDER_MATRIX_TEXT(failedContinents, constantFailedToLoadTheContinentsDetails, "Failed to load the Continents Details")
VTX_ORDER_MATRIX_TEXT(failedCountries, constantFailedToLoadTheCountriesDetails, "Failed to load the Countries Details")
VTX_ORDER_MATRIX_TEXT(failedCompanies, constantFailedToLoadTheCompaniesDetails, "Failed to load the Companies Details")
VTX_ORDER_MATRIX_TEXT(failedProducts, constantFailedToLoadTheProductsDetails, "Failed to load the Products Details")
VTX_ORDER_MATRIX_TEXT(failedAms, constantFailedToLoadTheAMUsersDetails, "Failed to load the AM Users Details")
VTX_ORDER_MATRIX_TEXT(failedQuotes, constantFailedToLoadTheQuotes, "Failed to load the Quotes")
VTX_ORDER_MATRIX_TEXT(noContinents, constantNoContinentsFound, "No Continents Found")
VTX_ORDER_MATRIX_TEXT(noCountries, constantNoCountriesFound, "No Countries Found")
VTX_ORDER_MATRIX_TEXT(noCompanies, constantNoCompaniesFound, "No Companies Found")
VTX_ORDER_MATRIX_TEXT(noProducts, constantNoProductsFound, "No Products Found")
VTX_ORDER_MATRIX_TEXT(noAms, constantNoAMUsersFound, "No AM Users Found")
VTX_ORDER_MATRIX_TEXT(noResults, noResultFoundNoResultsFound, "No Results Found")

#undef VTX_ORDER_MATRIX_TEXT

// Lower-cased as a whole, then the first character upper-cased.
using QuoteMatrixTexts::failureMessage;
using QuoteMatrixTexts::sentenceCase;

} // namespace OrderMatrixTexts
