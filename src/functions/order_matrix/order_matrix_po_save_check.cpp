/*
 * Checks a PO form and builds the request that saves it. The check stops at the first gap, going
 * through header, partner, customer, lines, e-mails, percent discount and grand total. The order
 * matters: the request part reads the optional date, partner and customer without testing them
 * again. The number check is separate and also works on an unfinished form.
 */
#include "order_matrix_po_save_check.h"

#include "functions/order_matrix/order_matrix_document_save_rules.h"

OrderMatrixPOSaveCheck OrderMatrixPOSaveChecker::check(const OrderMatrixPOFormValues &form)
{
    OrderMatrixPOSaveCheck result;
    // Returns a copy of the result with the gap set. Its request may be partly filled by then, as
    // with a negative grand total, so a caller must look at the gap before using the request.
    auto stop = [&result](OrderMatrixPOSaveField field) {
        result.gap = OrderMatrixPOSaveGap{field, std::nullopt, {}};
        return result;
    };
    if (const std::optional<OrderMatrixPOSaveField> header = OrderMatrixDocumentSaveRules::headerGap(
            form.orderNo, form.orderDate, form.amId, OrderMatrixPOSaveField::orderNo, OrderMatrixPOSaveField::orderDate,
            OrderMatrixPOSaveField::am))
        return stop(*header);
    if (!form.partner)
        return stop(OrderMatrixPOSaveField::partner);
    if (!form.customer)
        return stop(OrderMatrixPOSaveField::customer);
    // This gap also carries which line is at fault, so it is built here and not through stop,
    // which leaves that detail empty.
    if (const std::optional<OrderMatrixPOLineGap> line = OrderMatrixPOSaveRules::firstLineGap(form.lines)) {
        result.gap = OrderMatrixPOSaveGap{OrderMatrixPOSaveField::lines, line, {}};
        return result;
    }
    // The parsed addresses are kept for the request below, so what was checked is exactly what is
    // sent. A bad address is passed on in the gap.
    const OrderMatrixPOEmails to = OrderMatrixPOSaveRules::emailList(form.emailTo);
    if (to.invalid) {
        result.gap = OrderMatrixPOSaveGap{OrderMatrixPOSaveField::emailTo, std::nullopt, *to.invalid};
        return result;
    }
    const OrderMatrixPOEmails cc = OrderMatrixPOSaveRules::emailList(form.emailCc);
    if (cc.invalid) {
        result.gap = OrderMatrixPOSaveGap{OrderMatrixPOSaveField::emailCc, std::nullopt, *cc.invalid};
        return result;
    }
    if (OrderMatrixDocumentSaveRules::discountOverHundred(form))
        return stop(OrderMatrixPOSaveField::discount);

    OrderMatrixSaveOrderParamsModel &request = result.request;
    double subtotal = 0;
    // One filtered list feeds both the request and the subtotal, so the totals cover just the
    // lines sent. Line totals of 20 and 5.5 give a subtotal of 25.5.
    for (const auto &line : OrderMatrixPOSaveRules::linesToSend(form.lines)) {
        const double total = OrderMatrixPOSaveRules::lineTotal(*line);
        // Adds the number, not the text written to totalPrice, so rounding in that text cannot
        // build up over many lines.
        subtotal += total;
        OrderMatrixSaveOrderProductParamsModel sent;
        sent.orderProductId = line->orderProductId;
        sent.partCode = line->partcode.value_or(QString());
        // Only a missing quantity or price becomes "0"; a text that is present is sent as it
        // stands.
        sent.orderQty = line->quantity.value_or(QStringLiteral("0"));
        sent.unitPrice = line->price.value_or(QStringLiteral("0"));
        sent.totalPrice = OrderMatrixPOSaveRules::amountText(total);
        sent.productStatus = line->status.value_or(OrderProductStatusEnum::open);
        request.orderProductList.append(sent);
    }
    // Needs the finished subtotal, so it has to follow the loop; the negative check below depends
    // on it in turn.
    const OrderMatrixDocumentSentTotals sent = OrderMatrixDocumentSaveRules::sentTotals(form, subtotal);
    request.discount = sent.discount;
    if (sent.belowZero)
        return stop(OrderMatrixPOSaveField::grandTotal);

    request.orderId = form.orderId;
    for (const QString &id : form.deletedProducts)
        request.deleteProduct.append(id.trimmed());
    request.orderNo = form.orderNo.trimmed();
    request.orderDate = *form.orderDate;
    request.orderRemark = form.remarks.trimmed();
    request.partnerId = form.partner->id;
    request.partnerType = OrderMatrixPOSaveRules::partnerTypeText(form.partner->type);
    request.customerId = form.customer->id.value_or(QString());
    request.customType = OrderMatrixPOSaveRules::customTypeText(form.customer->type);
    request.paymentStatus = form.payment;
    request.emailTo = to.emails;
    request.emailCc = cc.emails;
    OrderMatrixDocumentSaveRules::writeShared(request, sent, form.exworks, form.currency, form.currencyText, form.amId);
    // Set here because writeShared does not write the shipping figure.
    request.shippingPrice = sent.shipping;
    request.group = form.group;
    request.orderStatus = form.orderStatus.value_or(OrderStatus::open);
    return result;
}

// Builds the query that validates the order number. Unlike check, it reports no gap: a missing
// partner becomes an empty id. The number is trimmed as in the save request, so both send the same
// text.
OrderMatrixValidateOrderAndShipmentNumberParamsModel
OrderMatrixPOSaveChecker::numberCheck(const OrderMatrixPOFormValues &form)
{
    OrderMatrixValidateOrderAndShipmentNumberParamsModel params;
    params.partnerId = form.partner ? form.partner->id : QString();
    params.type = OrderMatrixValidateNumberTypeEnum::order;
    params.orderNo = form.orderNo.trimmed();
    params.orderId = form.orderId;
    return params;
}
