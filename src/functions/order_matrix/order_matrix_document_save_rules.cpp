#include "order_matrix_document_save_rules.h"

#include "functions/order_matrix/order_matrix_po_save_rules.h"

bool OrderMatrixDocumentSaveRules::discountOverHundred(const QString &discount, int discountType)
{
    return discountType == 0 && OrderMatrixPOTotals::readField(discount.trimmed()) > 100;
}

OrderMatrixDocumentSentTotals OrderMatrixDocumentSaveRules::sentTotals(const QString &discount, int discountType,
                                                                       const QString &shipping, const QString &vat,
                                                                       double subtotal)
{
    OrderMatrixDocumentSentTotals sent;
    sent.discount =
        OrderMatrixPOSaveRules::plainDecimal(OrderMatrixPOSaveRules::discountToSend(discount, discountType, subtotal));
    const OrderMatrixTotals totals =
        OrderMatrixPOTotals::evaluate(subtotal, {sent.discount, 1, shipping.trimmed(), vat.trimmed()});
    sent.belowZero = OrderMatrixPOTotals::fixed(totals.grandTotal, 2).startsWith(QLatin1Char('-'));
    sent.shipping = OrderMatrixPOSaveRules::plainDecimal(shipping);
    sent.vat = OrderMatrixPOSaveRules::plainDecimal(vat);
    sent.vatAmount = OrderMatrixPOTotals::writtenBack(totals.vatAmount);
    sent.grandTotal = OrderMatrixPOTotals::writtenBack(totals.grandTotal);
    return sent;
}
