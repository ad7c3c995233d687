/*
 * Converts the partner's order replies into records and builds the request for the list. The order
 * model reads its header, its lines and its shipments, and a shipment in turn reads its own header
 * and lines, so an error in a nested record stops the whole conversion. Small helpers set the rule
 * for each key: required, optional, defaulting to "0", or tested and dropped. Keys that are not
 * kept are still tested, so removing such a call changes which replies are accepted.
 */
#include "my_order_matrix_order_remote_model.h"

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "data/models/remote/reply_reader.h"

namespace {

// Passed as `record` to the reads below, so that each fromMap says which kind of record it is
// reading.
constexpr const char *kMyOrderRecord = "The order";
constexpr const char *kMyOrderLineRecord = "The order line";
constexpr const char *kMyShipmentRecord = "The shipment";
constexpr const char *kMyShipmentLineRecord = "The shipment line";

QString myOrderText(const QJsonObject &map, const char *key, const char *record)
{
    return ReplyReader::requiredText(map, QLatin1String(key), record);
}

std::optional<QString> myOrderOptional(const QJsonObject &map, const char *key, const char *record)
{
    return ReplyReader::text(map, QLatin1String(key), record);
}

// Absent and null become "0", but a value that is no text still fails, because the read goes
// through myOrderOptional first.
QString myOrderOrZero(const QJsonObject &map, const char *key, const char *record)
{
    return myOrderOptional(map, key, record).value_or(QStringLiteral("0"));
}

// Type-tested only: read and dropped.
void myOrderValidate(const QJsonObject &map, std::initializer_list<const char *> keys, bool required,
                     const char *record)
{
    // Each read is made for the failure it can raise. With `required` false a key may be missing;
    // with true a missing key fails too.
    for (const char *key : keys) {
        if (required)
            (void)myOrderText(map, key, record);
        else
            (void)myOrderOptional(map, key, record);
    }
}

// An optional timestamp that must read when it is there.
void myOrderStrictOptionalDate(const QJsonObject &map, const char *key, const char *record)
{
    // The first read lets an absent or null key pass, which requiredDate alone would refuse. A
    // text that is there but is no date then fails in the second read.
    if (myOrderOptional(map, key, record))
        (void)ReplyReader::requiredDate(map, QLatin1String(key), record);
}

template<class T>
QList<T> myOrderRecords(const QJsonObject &map, const char *key, const char *record)
{
    // The same name finds the array and labels its records. The array itself is required, but it
    // may be empty and then gives an empty list.
    const QString name = QLatin1String(key);
    return ReplyReader::records<T>(ReplyReader::requiredArray(map, name, record), name);
}

} // namespace

RequestFields MyOrderMatrixOrderListParamsModel::toMap() const
{
    return RequestFields{{QStringLiteral("partner_id"), partnerId}};
}

// Built from toMap, so the two forms of the request cannot differ in their fields.
QString MyOrderMatrixOrderListParamsModel::toJson() const
{
    return toMap().toJson();
}

// The reads run from top to bottom and the first bad key ends them, so their order decides which
// error is reported when several keys are wrong.
MyOrderMatrixOrderDetailsRemoteModel MyOrderMatrixOrderDetailsRemoteModel::fromMap(const QJsonObject &map)
{
    const char *r = kMyOrderRecord;
    MyOrderMatrixOrderDetailsRemoteModel order;
    order.orderId = myOrderText(map, "order_id", r);
    myOrderValidate(map, {"stock_from"}, true, r);
    order.orderNo = myOrderText(map, "order_no", r);
    myOrderValidate(map, {"order_date"}, false, r);
    order.orderRemark = myOrderOptional(map, "order_remark", r);
    myOrderValidate(map, {"payment_status"}, false, r);
    myOrderStrictOptionalDate(map, "shipment_date", r);
    myOrderValidate(map, {"partner_id", "partner_type", "customer_id"}, true, r);
    order.customType = myOrderText(map, "custom_type", r);
    order.emailTo = myOrderOptional(map, "email_to", r);
    order.emailCc = myOrderOptional(map, "email_cc", r);
    order.billingAddress = myOrderOptional(map, "billing_address", r);
    myOrderValidate(map, {"ex_work"}, true, r);
    order.currency = myOrderText(map, "currency", r);
    order.orderBy = myOrderText(map, "order_by", r);
    order.discountTitle = myOrderOptional(map, "discount_title", r);
    order.discount = myOrderOptional(map, "discount", r);
    order.shippingPrice = myOrderOptional(map, "shipping_price", r);
    // A missing "vat" becomes "0", while discount, shipping price and VAT amount stay absent, so a
    // caller can tell a missing amount from a zero one.
    order.vat = myOrderOrZero(map, "vat", r);
    order.vatAmount = myOrderOptional(map, "vat_amount", r);
    order.grandTotal = myOrderText(map, "grand_total", r);
    order.orderStatus = OrderMatrixStatusWire::readOrderStatus(map.value(QLatin1String("order_status")));
    // readOrderStatus takes the raw JSON value, so this separate test is what makes a status that
    // is neither missing, null nor a text fail the order.
    myOrderValidate(map, {"order_status"}, false, r);
    // Both timestamps must be readable dates, though just the creation time is kept.
    order.createdAt = ReplyReader::requiredDate(map, QStringLiteral("created_at"), r);
    (void)ReplyReader::requiredDate(map, QStringLiteral("updated_at"), r);
    myOrderValidate(map, {"order_currency"}, false, r);
    order.companyName = myOrderOptional(map, "company_name", r);
    order.country = myOrderOptional(map, "country", r);
    myOrderValidate(map, {"email1"}, false, r);
    return order;
}

// An entry with just "order_product_id" and "part_code" is enough: its quantities and prices
// become "0", and the status is whatever readProductStatus gives for a missing value.
MyOrderMatrixOrderProductRemoteModel MyOrderMatrixOrderProductRemoteModel::fromMap(const QJsonObject &map)
{
    const char *r = kMyOrderLineRecord;
    MyOrderMatrixOrderProductRemoteModel line;
    myOrderValidate(map, {"order_product_id"}, true, r);
    line.partCode = myOrderText(map, "part_code", r);
    line.orderQty = myOrderOrZero(map, "order_qty", r);
    line.shipmentQty = myOrderOrZero(map, "shipment_qty", r);
    myOrderValidate(map, {"pending_qty"}, false, r);
    line.unitPrice = myOrderOrZero(map, "unit_price", r);
    line.totalPrice = myOrderOrZero(map, "total_price", r);
    // Here the type test of "product_status" comes before the status is read from the raw value.
    // The two date keys are tested as texts, not as dates.
    myOrderValidate(map, {"product_status", "ship_date", "created_at", "updated_at"}, false, r);
    line.productStatus = OrderMatrixStatusWire::readProductStatus(map.value(QLatin1String("product_status")));
    return line;
}

// The rules differ from the order header's, so the two cannot share one reader: "stock_from",
// "currency" and "order_by" may be missing here, and a missing discount, shipping price, VAT
// amount or grand total becomes "0".
MyOrderMatrixOrderShipmentDetailsRemoteModel
MyOrderMatrixOrderShipmentDetailsRemoteModel::fromMap(const QJsonObject &map)
{
    const char *r = kMyShipmentRecord;
    MyOrderMatrixOrderShipmentDetailsRemoteModel shipment;
    myOrderValidate(map, {"order_shipment_id"}, true, r);
    myOrderValidate(map, {"stock_from"}, false, r);
    myOrderValidate(map, {"order_id"}, true, r);
    shipment.orderShipmentNo = myOrderText(map, "order_shipment_no", r);
    shipment.orderShipmentDate = ReplyReader::requiredDate(map, QStringLiteral("order_shipment_date"), r);
    shipment.orderShipmentRemark = myOrderOptional(map, "order_shipment_remark", r);
    myOrderValidate(map, {"partner_id", "partner_type", "customer_id", "custom_type"}, true, r);
    shipment.billingAddress = myOrderOptional(map, "billing_address", r);
    myOrderValidate(map, {"ex_work", "currency", "order_by"}, false, r);
    shipment.discount = myOrderOrZero(map, "discount", r);
    shipment.shippingPrice = myOrderOrZero(map, "shipping_price", r);
    shipment.vat = myOrderOrZero(map, "vat", r);
    shipment.vatAmount = myOrderOrZero(map, "vat_amount", r);
    shipment.grandTotal = myOrderOrZero(map, "grand_total", r);
    myOrderValidate(map, {"created_at", "updated_at", "order_currency", "company_name"}, false, r);
    return shipment;
}

MyOrderMatrixOrderShipmentProductRemoteModel
MyOrderMatrixOrderShipmentProductRemoteModel::fromMap(const QJsonObject &map)
{
    const char *r = kMyShipmentLineRecord;
    MyOrderMatrixOrderShipmentProductRemoteModel line;
    myOrderValidate(map, {"order_shipment_product_id", "order_product_id"}, true, r);
    line.partCode = myOrderText(map, "part_code", r);
    line.shipmentQty = myOrderOrZero(map, "shipment_qty", r);
    line.unitPrice = myOrderOrZero(map, "unit_price", r);
    line.totalPrice = myOrderOrZero(map, "total_price", r);
    myOrderValidate(map,
                    {"currency_rate", "product_shipment_status", "category", "created_at", "updated_at", "order_qty"},
                    false, r);
    // Uses the order matrix's own splitter, so both kinds of shipment line give the same serials:
    // "S1; S2,,S3" becomes S1, S2, S3. Without the key the list stays empty.
    if (const std::optional<QString> serials = myOrderOptional(map, "serial_no", r))
        line.serialNumbers = OrderMatrixOrderShipmentProductRemoteModel::splitSerials(*serials);
    return line;
}

MyOrderMatrixShipmentRemoteModel MyOrderMatrixShipmentRemoteModel::fromMap(const QJsonObject &map)
{
    const char *r = kMyShipmentRecord;
    // Optional at this level, although the header object read next requires its own
    // "order_shipment_id".
    myOrderValidate(map, {"order_shipment_id"}, false, r);
    MyOrderMatrixShipmentRemoteModel shipment;
    shipment.orderShipmentDetail = MyOrderMatrixOrderShipmentDetailsRemoteModel::fromMap(
        ReplyReader::requiredObject(map, QStringLiteral("order_shipment_detail"), r));
    shipment.orderShipmentProductList =
        myOrderRecords<MyOrderMatrixOrderShipmentProductRemoteModel>(map, "order_shipment_product_list", r);
    return shipment;
}

// The header object and both arrays must be there. An order without shipments therefore has to
// send an empty "order_shipment_list", not leave it out.
MyOrderMatrixOrderRemoteModel MyOrderMatrixOrderRemoteModel::fromMap(const QJsonObject &map)
{
    const char *r = kMyOrderRecord;
    MyOrderMatrixOrderRemoteModel order;
    order.orderDetail = MyOrderMatrixOrderDetailsRemoteModel::fromMap(
        ReplyReader::requiredObject(map, QStringLiteral("order_detail"), r));
    order.orderProductList = myOrderRecords<MyOrderMatrixOrderProductRemoteModel>(map, "order_product_list", r);
    order.orderShipmentList = myOrderRecords<MyOrderMatrixShipmentRemoteModel>(map, "order_shipment_list", r);
    return order;
}
