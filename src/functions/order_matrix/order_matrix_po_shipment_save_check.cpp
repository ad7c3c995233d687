/*
 * Validates the shipment form and, when nothing is missing, fills the request that saves it. The
 * check stops at the first gap, going from header to lines to discount, and only then builds the
 * product list while summing the subtotal. The grand total can be judged only after that sum, so
 * its gap is found last, when the request is already partly filled. Line amounts come from the
 * lines themselves, and order data such as partner and customer is copied from the order the form
 * carries.
 */
#include "order_matrix_po_shipment_save_check.h"

#include "functions/order_matrix/order_matrix_po_save_rules.h"
#include "functions/order_matrix/order_matrix_document_save_rules.h"

#include <QHash>

#include <cmath>

// The product is tested as well as the price, since two finite factors can overflow: a price of
// 1e308 times 10 is infinite and counts as 0, keeping the subtotal finite.
double OrderMatrixPOShipmentSaveChecker::lineTotal(const OrderMatrixPOShipmentProductDataEntity &line)
{
    bool ok = false;
    double price = line.price.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(price))
        price = 0;
    const double total = static_cast<double>(OrderMatrixPOSaveRules::wholeQuantity(line.shipmentQuantity)) * price;
    return std::isfinite(total) ? total : 0;
}

// A result with a gap holds an empty request, so callers must look at the gap before using the
// request.
OrderMatrixPOShipmentSaveCheck OrderMatrixPOShipmentSaveChecker::check(const OrderMatrixPOShipmentFormValues &form)
{
    OrderMatrixPOShipmentSaveCheck result;
    // For gaps that belong to no line: key and column stay 0. It writes to the shared result and
    // returns a copy of it.
    auto stop = [&result](OrderMatrixPOShipmentSaveField field) {
        result.gap = OrderMatrixPOShipmentSaveGap{field, 0, 0, {}};
        return result;
    };
    if (const std::optional<OrderMatrixPOShipmentSaveField> header = OrderMatrixDocumentSaveRules::headerGap(
            form.shipmentNo, form.shipmentDate, form.amId, OrderMatrixPOShipmentSaveField::shipmentNo,
            OrderMatrixPOShipmentSaveField::shipmentDate, OrderMatrixPOShipmentSaveField::am))
        return stop(*header);
    // Each line is checked for quantity before serials, because the serial check counts units from
    // the quantity. An earlier line's missing serials are therefore reported before a later line's
    // missing quantity.
    for (const auto &line : form.lines) {
        if (!line)
            continue;
        if (line->shipmentQuantity.value_or(QString()).isEmpty()) {
            result.gap =
                OrderMatrixPOShipmentSaveGap{OrderMatrixPOShipmentSaveField::lines, line->key, 0, line->partcode};
            return result;
        }
        if (!OrderMatrixPOShipmentLines::serialsComplete(*line)) {
            result.gap =
                OrderMatrixPOShipmentSaveGap{OrderMatrixPOShipmentSaveField::lines, line->key, 1, line->partcode};
            return result;
        }
    }

    if (OrderMatrixDocumentSaveRules::discountOverHundred(form))
        return stop(OrderMatrixPOShipmentSaveField::discount);

    // A reference into the result, so everything written from here on is already part of what is
    // returned.
    OrderMatrixSaveShipmentParamsModel &request = result.request;
    // Null when the order has no detail; the order id is then empty and the partner and customer
    // fields keep their defaults.
    const OrderMatrixOrderDetailsRemoteModel *header = form.order.orderDetail.get();
    std::optional<QString> shipmentId;
    // The shipment's own id is preferred, with the one in its detail as fallback. For a new
    // shipment the id stays unset, on the request and on its lines alike.
    if (form.shipment)
        shipmentId = form.shipment->orderShipmentId
                         ? form.shipment->orderShipmentId
                         : std::optional<QString>(form.shipment->orderShipmentDetail.orderShipmentId);
    // The whole ordered quantity of the first order line of each id; empty when the line is gone.
    QHash<QString, QString> orderQuantities;
    orderQuantities.reserve(form.order.orderProductList.size());
    // QHash::insert replaces an existing value, so the contains test is what keeps the first
    // line's quantity when an id repeats.
    for (const OrderMatrixOrderProductRemoteModel &product : form.order.orderProductList)
        if (!orderQuantities.contains(product.orderProductId))
            orderQuantities.insert(product.orderProductId, product.orderQty);
    double subtotal = 0;
    for (const auto &line : form.lines) {
        if (!line)
            continue;
        const double total = lineTotal(*line);
        subtotal += total;
        OrderMatrixSaveShipmentProductParamsModel sent;
        sent.orderShipmentId = shipmentId;
        sent.orderShipmentProductId = line->shipmentProductId;
        sent.orderProductId = line->orderProductId;
        sent.partCode = line->partcode;
        sent.orderQty = orderQuantities.value(line->orderProductId);
        sent.shipmentQty = line->shipmentQuantity.value_or(QString());
        sent.unitPrice = line->price;
        sent.totalPrice = OrderMatrixPOSaveRules::amountText(total);
        sent.serialNo = OrderMatrixPOShipmentLines::serialsToSend(*line);
        request.orderShipmentProductList.append(sent);
    }
    const OrderMatrixDocumentSentTotals sent = OrderMatrixDocumentSaveRules::sentTotals(form, subtotal);
    // The product lines are already in the request by now, so it is reset before the gap is
    // returned.
    if (sent.belowZero) {
        result.request = {};
        return stop(OrderMatrixPOShipmentSaveField::grandTotal);
    }

    request.orderId = header ? header->orderId : QString();
    request.orderShipmentId = shipmentId;
    for (const QString &id : form.deletedProducts)
        request.deleteProduct.append(id.trimmed());
    request.orderShipmentNo = form.shipmentNo.trimmed();
    // Dereferenced without a test here, so this relies on the header check having stopped for a
    // missing date.
    request.orderShipmentDate = *form.shipmentDate;
    request.orderShipmentRemark = form.remarks.trimmed();
    if (header) {
        request.partnerId = header->partnerId;
        request.partnerType = header->partnerType;
        request.customerId = header->customerId;
        request.customType = header->customType;
        request.orderCurrency = header->currency;
    }
    OrderMatrixDocumentSaveRules::writeShared(request, sent, form.exworks, form.currency, form.currencyText, form.amId);
    request.shipping = sent.shipping;
    return result;
}

// Works on an unchecked form: without order detail the partner id is empty, and for a new shipment
// the shipment id is left unset.
OrderMatrixValidateOrderAndShipmentNumberParamsModel
OrderMatrixPOShipmentSaveChecker::numberCheck(const OrderMatrixPOShipmentFormValues &form)
{
    OrderMatrixValidateOrderAndShipmentNumberParamsModel params;
    params.partnerId = form.order.orderDetail ? form.order.orderDetail->partnerId : QString();
    params.type = OrderMatrixValidateNumberTypeEnum::shipment;
    params.orderNo = form.shipmentNo.trimmed();
    if (form.shipment)
        params.orderShipmentId = form.shipment->orderShipmentDetail.orderShipmentId;
    return params;
}
