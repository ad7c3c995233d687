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

#undef VTX_ORDER_MATRIX_TEXT

// Lower-cased as a whole, then the first character upper-cased.
using QuoteMatrixTexts::sentenceCase;

} // namespace OrderMatrixTexts
