/*
 * Works out the figures that a document's save sends. The discount is prepared first and the
 * totals are evaluated from that prepared text, so the grand total agrees with the discount sent
 * beside it.
 */
#include "order_matrix_document_save_rules.h"

#include "functions/order_matrix/order_matrix_po_save_rules.h"

bool OrderMatrixDocumentSaveRules::discountOverHundred(const OrderMatrixTotalsFields &fields)
{
    // Exactly 100 passes, and a discount of another type has no upper limit here.
    return fields.discountType == 0 && OrderMatrixPOTotals::readField(fields.discount.trimmed()) > 100;
}

OrderMatrixDocumentSentTotals OrderMatrixDocumentSaveRules::sentTotals(const OrderMatrixTotalsFields &fields,
                                                                       double subtotal)
{
    OrderMatrixDocumentSentTotals sent;
    sent.discount = OrderMatrixPOSaveRules::plainDecimal(
        OrderMatrixPOSaveRules::discountToSend(fields.discount, fields.discountType, subtotal));
    // The discount goes in with type 1, not the form's own type, because discountToSend has
    // already taken that type into account.
    const OrderMatrixTotals totals =
        OrderMatrixPOTotals::evaluate(subtotal, {sent.discount, 1, fields.shipping.trimmed(), fields.vat.trimmed()});
    // The sign is read from the two-decimal text, not from the double, so the flag follows the
    // figure as shown.
    sent.belowZero = OrderMatrixPOTotals::fixed(totals.grandTotal, 2).startsWith(QLatin1Char('-'));
    sent.shipping = OrderMatrixPOSaveRules::plainDecimal(fields.shipping);
    sent.vat = OrderMatrixPOSaveRules::plainDecimal(fields.vat);
    sent.vatAmount = OrderMatrixPOTotals::writtenBack(totals.vatAmount);
    sent.grandTotal = OrderMatrixPOTotals::writtenBack(totals.grandTotal);
    return sent;
}
