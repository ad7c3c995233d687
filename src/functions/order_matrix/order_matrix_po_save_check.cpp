#include "order_matrix_po_save_check.h"

#include "functions/order_matrix/order_matrix_po_totals.h"

OrderMatrixPOSaveCheck OrderMatrixPOSaveChecker::check(const OrderMatrixPOFormValues &form)
{
    OrderMatrixPOSaveCheck result;
    auto stop = [&result](OrderMatrixPOSaveField field) {
        result.gap = OrderMatrixPOSaveGap{field, std::nullopt, {}};
        return result;
    };
    if (form.orderNo.trimmed().isEmpty())
        return stop(OrderMatrixPOSaveField::orderNo);
    if (!form.orderDate)
        return stop(OrderMatrixPOSaveField::orderDate);
    if (!form.amId)
        return stop(OrderMatrixPOSaveField::am);
    if (!form.partner)
        return stop(OrderMatrixPOSaveField::partner);
    if (!form.customer)
        return stop(OrderMatrixPOSaveField::customer);
    if (const std::optional<OrderMatrixPOLineGap> line = OrderMatrixPOSaveRules::firstLineGap(form.lines)) {
        result.gap = OrderMatrixPOSaveGap{OrderMatrixPOSaveField::lines, line, {}};
        return result;
    }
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
    if (form.discountType == 0 && OrderMatrixPOTotals::readField(form.discount.trimmed()) > 100)
        return stop(OrderMatrixPOSaveField::discount);

    OrderMatrixSaveOrderParamsModel &request = result.request;
    double subtotal = 0;
    for (const auto &line : OrderMatrixPOSaveRules::linesToSend(form.lines)) {
        const double total = OrderMatrixPOSaveRules::lineTotal(*line);
        subtotal += total;
        OrderMatrixSaveOrderProductParamsModel sent;
        sent.orderProductId = line->orderProductId;
        sent.partCode = line->partcode.value_or(QString());
        sent.orderQty = line->quantity.value_or(QStringLiteral("0"));
        sent.unitPrice = line->price.value_or(QStringLiteral("0"));
        sent.totalPrice = OrderMatrixPOSaveRules::amountText(total);
        sent.productStatus = line->status.value_or(OrderProductStatusEnum::open);
        request.orderProductList.append(sent);
    }
    request.discount = OrderMatrixPOSaveRules::plainDecimal(
        OrderMatrixPOSaveRules::discountToSend(form.discount, form.discountType, subtotal));
    const OrderMatrixTotals totals =
        OrderMatrixPOTotals::evaluate(subtotal, {request.discount, 1, form.shipping.trimmed(), form.vat.trimmed()});
    if (OrderMatrixPOTotals::fixed(totals.grandTotal, 2).startsWith(QLatin1Char('-')))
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
    request.exWork = form.exworks;
    request.currency = form.currency;
    request.currencyText = form.currencyText;
    request.orderBy = form.amId.value_or(QString());
    request.shippingPrice = OrderMatrixPOSaveRules::plainDecimal(form.shipping);
    request.vat = OrderMatrixPOSaveRules::plainDecimal(form.vat);
    request.vatAmount = OrderMatrixPOTotals::writtenBack(totals.vatAmount);
    request.grandTotal = OrderMatrixPOTotals::writtenBack(totals.grandTotal);
    request.group = form.group;
    request.orderStatus = form.orderStatus.value_or(OrderStatus::open);
    return result;
}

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
