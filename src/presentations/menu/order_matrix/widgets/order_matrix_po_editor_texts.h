#pragma once

#include "functions/utils_texts.h"
#include "l10n/app_localizations.h"

#include <QString>

// The PO editor's texts: the current catalog's, the English ones when no catalog is set.
namespace OrderMatrixPOEditorTexts {

#define VTX_PO_EDITOR_TEXT(fn, key, english)                                                       \
    inline QString fn() { return VTX_L10N(AppLocalizations::current(), key, english); }

VTX_PO_EDITOR_TEXT(discount, constantDiscount, "Discount")
VTX_PO_EDITOR_TEXT(shipment, constantShipment, "Shipment")
VTX_PO_EDITOR_TEXT(grandTotal, constantGrandTotal, "Grand Total")
VTX_PO_EDITOR_TEXT(productCode, constantProductCode, "Product Code")
VTX_PO_EDITOR_TEXT(quantity, constantQuantity, "Quantity")
VTX_PO_EDITOR_TEXT(unitPrice, constantUnitPrice, "Unit Price")
VTX_PO_EDITOR_TEXT(lineTotal, constantLineTotal, "Line Total")
VTX_PO_EDITOR_TEXT(select, constantSelect, "Select")
VTX_PO_EDITOR_TEXT(unselect, constantUnselect, "Unselect")
VTX_PO_EDITOR_TEXT(selectAll, constantSelectAll, "Select All")
VTX_PO_EDITOR_TEXT(unselectAll, constantUnselectAll, "Unselect All")
VTX_PO_EDITOR_TEXT(stock, constantStock, "Stock")
VTX_PO_EDITOR_TEXT(remaining, constantRemaining, "Remaining")
VTX_PO_EDITOR_TEXT(enterProductCode, constantEnterProductCode, "Enter product code")
VTX_PO_EDITOR_TEXT(pickDate, constantPickDate, "Pick Date")
VTX_PO_EDITOR_TEXT(pickOrderDate, constantPickOrderDate, "Pick Order Date")
VTX_PO_EDITOR_TEXT(reset, constantReset, "Reset")
VTX_PO_EDITOR_TEXT(cancel, buttonCancel, "Cancel")
VTX_PO_EDITOR_TEXT(apply, constantApply, "Apply")
VTX_PO_EDITOR_TEXT(add, constantAdd, "Add")
VTX_PO_EDITOR_TEXT(edit, constantEdit, "Edit")
VTX_PO_EDITOR_TEXT(create, constantCreate, "Create")
VTX_PO_EDITOR_TEXT(order, constantOrder, "Order")
VTX_PO_EDITOR_TEXT(discardText, constantDiscard, "Discard")
VTX_PO_EDITOR_TEXT(areYouSureWantToDiscardTheOrder, constantAreYouSureWantToDiscardTheOrder,
                   "Are you sure want to discard the order")
VTX_PO_EDITOR_TEXT(allChangesWillBeLost, constantAllTheChangesThatYouHaveDoneWillBeLost,
                   "All the changes that you have done will be lost")
VTX_PO_EDITOR_TEXT(goBack, constantGoBack, "Go Back")
VTX_PO_EDITOR_TEXT(failedToFetchTheOrderDetails, constantFailedToFetchTheOrderDetails,
                   "Failed to Fetch the Order Details")
VTX_PO_EDITOR_TEXT(tip, constantTip, "Tip")
VTX_PO_EDITOR_TEXT(checkConnectionIsStable, constantPleaseCheckYourInternetConnectionIsStable,
                   "Please check your Internet Connection is Stable")
VTX_PO_EDITOR_TEXT(retry, constantRetry, "Retry")
VTX_PO_EDITOR_TEXT(closeWithEsc, buttonTooltipCloseWithEsc, "Close (Esc)")
VTX_PO_EDITOR_TEXT(selectOrderDate, constantSelectOrderDate, "Select Order Date")
VTX_PO_EDITOR_TEXT(orderDate, constantOrderDate, "Order Date")
VTX_PO_EDITOR_TEXT(exWorks, constantExWorks, "Ex Works")
VTX_PO_EDITOR_TEXT(currency, constantCurrency, "Currency")
VTX_PO_EDITOR_TEXT(paymentStatus, constantPaymentStatus, "Payment Status")
VTX_PO_EDITOR_TEXT(pending, constantPending, "Pending")
VTX_PO_EDITOR_TEXT(partial, constantPartial, "Partial")
VTX_PO_EDITOR_TEXT(received, constantReceived, "Received")
VTX_PO_EDITOR_TEXT(email, constantEmail, "Email")
VTX_PO_EDITOR_TEXT(orderRemarks, constantOrderRemarks, "Order Remarks")
VTX_PO_EDITOR_TEXT(customerDetails, constantCustomerDetails, "Customer Details")
VTX_PO_EDITOR_TEXT(editCustomer, constantEditCustomer, "Edit Customer")
VTX_PO_EDITOR_TEXT(addCustomer, constantAddCustomer, "Add Customer")
VTX_PO_EDITOR_TEXT(products, sidebarTileProducts, "Products")
VTX_PO_EDITOR_TEXT(selectProductsToDelete, constantSelectProductsToDelete, "Select Products to Delete")
VTX_PO_EDITOR_TEXT(deleteText, constantDelete, "Delete")
VTX_PO_EDITOR_TEXT(cannotAddWhileDeleting, constantCannotAddProductsWhileDeleting,
                   "Cannot add products while deleting")
VTX_PO_EDITOR_TEXT(placeOrder, constantPlaceOrder, "Place Order")
VTX_PO_EDITOR_TEXT(updateOrder, constantUpdateOrder, "Update Order")
VTX_PO_EDITOR_TEXT(enterValidOrderNumber, constantPleaseEnterAValidOrderNumber, "Please enter a valid Order Number")
VTX_PO_EDITOR_TEXT(chooseOrderDate, constantPleaseChooseTheOrderDate, "Please choose the Order Date")
VTX_PO_EDITOR_TEXT(selectAmForOrder, constantPleaseSelectAMForTheOrder, "Please Select AM for the Order")
VTX_PO_EDITOR_TEXT(selectPartnerCompany, constantPleaseSelectPartnerCompany, "Please Select Partner Company")
VTX_PO_EDITOR_TEXT(selectCustomerCompany, constantPleaseSelectCustomerCompany, "Please Select Customer Company")
VTX_PO_EDITOR_TEXT(validProductCode, constantPleaseProvideTheValidProductCode, "Please provide the valid Product Code")
VTX_PO_EDITOR_TEXT(validQuantity, constantPleaseProvideTheValidQuantity, "Please provide the valid Quantity")
VTX_PO_EDITOR_TEXT(validUnitPrice, constantPleaseProvideTheValidUnitPrice, "Please provide the valid Unit Price")
VTX_PO_EDITOR_TEXT(validEmailAddress, constantPleaseProvideTheValidEmailAddress,
                   "Please provide the valid Email Address")
VTX_PO_EDITOR_TEXT(discountAbove100, constantDiscountCannotBeMoreThan100Percent, "The discount cannot be more than 100%")
VTX_PO_EDITOR_TEXT(grandTotalBelowZero, constantGrandTotalCannotBeBelowZero, "The Grand Total cannot be below 0")
VTX_PO_EDITOR_TEXT(product, constantProduct, "Product")
VTX_PO_EDITOR_TEXT(areYouSure, constantAreYouSure, "Are you sure")
VTX_PO_EDITOR_TEXT(makeSureInformationIsCorrect, constantPleaseMakeSureThatEveryInformationYouHaveProvidedIsCorrect,
                   "Please make sure that every information you have provided is correct")
VTX_PO_EDITOR_TEXT(to, constantTo, "To")
VTX_PO_EDITOR_TEXT(company, constantCompany, "Company")
VTX_PO_EDITOR_TEXT(fromCompany, constantFromCompany, "From Company")
VTX_PO_EDITOR_TEXT(orderNumberExists, constantOrderNumberAlreadyExists, "Order Number already exists")
VTX_PO_EDITOR_TEXT(somethingWentWrong, messageBannerSomethingWentWrong, "Something went wrong")
VTX_PO_EDITOR_TEXT(failedToAutoSelectCustomer, constantFailedToAutoSelectTheCustomer,
                   "Failed to auto select the customer")
VTX_PO_EDITOR_TEXT(name, constantName, "Name")
VTX_PO_EDITOR_TEXT(partner, constantPartner, "Partner")
VTX_PO_EDITOR_TEXT(partnersFetchFailed, constantErrorFetchingPartnersData, "Error Fetching Partners Data")
VTX_PO_EDITOR_TEXT(checkConnectionAndRetry, constantPleaseCheckYourInternetConnectionAndRetry,
                   "Please check your Internet Connection and Retry")

#undef VTX_PO_EDITOR_TEXT

// "Close" of "Close (Esc)".
[[nodiscard]] inline QString closeTooltip()
{
    const QString words = closeWithEsc().trimmed();
    const QString first = words.section(QLatin1Char(' '), 0, 0);
    return first.isEmpty() ? QStringLiteral("Close") : first;
}

// The whole text lower-cased with a capital first letter: "Discard order?".
[[nodiscard]] inline QString sentenceCase(const QString &text)
{
    QString lower = text.toLower();
    if (!lower.isEmpty())
        lower[0] = lower[0].toUpper();
    return lower;
}

} // namespace OrderMatrixPOEditorTexts
