/*
 * Builds a whole purchase order from its details reply, working down the nesting: the order reads
 * its header, its lines, its shipments and its account manager, and each shipment reads its own
 * header and lines. Every level is a fromMap on one JSON object. An exception from a nested part
 * is not caught at any level here, so a caller gets a complete order or none. Missing quantities
 * and prices of lines become "0" so that the texts can be used as figures.
 */
#include "order_matrix_order_remote_model.h"

#include "data/models/remote/reply_reader.h"

namespace {

// These names tell in an error message which level of the reply was at fault.
constexpr const char *kOrderLineRecord = "An order line";
constexpr const char *kShipmentHeaderRecord = "A shipment";
constexpr const char *kShipmentLineRecord = "A shipment line";
constexpr const char *kWholeOrderRecord = "The order details";

// Reads a list that must be present: a missing key fails the order, so the back-end has to send
// the key even when there are no parts. The key is passed on with the elements as well.
template<class Part>
QList<Part> orderPartList(const QJsonObject &map, const QString &key, const char *record)
{
    return ReplyReader::records<Part>(ReplyReader::requiredArray(map, key, record), key);
}

} // namespace

OrderMatrixOrderProductRemoteModel OrderMatrixOrderProductRemoteModel::fromMap(const QJsonObject &map)
{
    const char *record = kOrderLineRecord;
    OrderMatrixOrderProductRemoteModel line;
    line.modelId = ReplyReader::text(map, QStringLiteral("model_id"), record);
    line.orderProductId = ReplyReader::requiredText(map, QStringLiteral("order_product_id"), record);
    line.partCode = ReplyReader::requiredText(map, QStringLiteral("part_code"), record);
    line.orderQty = ReplyReader::textWithDefault(map, QStringLiteral("order_qty"), "0", record);
    line.pendingQty = ReplyReader::textWithDefault(map, QStringLiteral("pending_qty"), "0", record);
    line.unitPrice = ReplyReader::textWithDefault(map, QStringLiteral("unit_price"), "0", record);
    line.productStatus = OrderMatrixStatusWire::readProductStatus(map.value(QLatin1String("product_status")));
    // Read a second time because the default above hides whether the key was there: a missing
    // "order_qty" gives orderQty "0" with hasOrderQty false, while a sent "0" gives the same text
    // with true.
    line.hasOrderQty = ReplyReader::text(map, QStringLiteral("order_qty"), record).has_value();
    line.hasUnitPrice = ReplyReader::text(map, QStringLiteral("unit_price"), record).has_value();
    return line;
}

OrderMatrixOrderShipmentDetailsRemoteModel OrderMatrixOrderShipmentDetailsRemoteModel::fromMap(const QJsonObject &map)
{
    using ReplyReader::requiredText;
    using ReplyReader::text;
    const char *record = kShipmentHeaderRecord;
    OrderMatrixOrderShipmentDetailsRemoteModel s;
    s.orderShipmentId = requiredText(map, QStringLiteral("order_shipment_id"), record);
    s.orderShipmentNo = requiredText(map, QStringLiteral("order_shipment_no"), record);
    // Only the calendar day is kept. The read is strict, so one shipment without a readable date
    // fails the whole order.
    s.orderShipmentDate = OrderMatrixDates::requiredDateTime(map, QStringLiteral("order_shipment_date"), record).date();
    s.orderShipmentRemark = text(map, QStringLiteral("order_shipment_remark"), record);
    s.billingAddress = text(map, QStringLiteral("billing_address"), record);
    s.exWork = text(map, QStringLiteral("ex_work"), record);
    s.currency = text(map, QStringLiteral("currency"), record);
    s.orderBy = text(map, QStringLiteral("order_by"), record);
    // These amounts default to "0", whereas the order's own header leaves a missing discount,
    // shipping price or VAT amount as none and insists on a grand total.
    s.discount = ReplyReader::textWithDefault(map, QStringLiteral("discount"), "0", record);
    s.shippingPrice = ReplyReader::textWithDefault(map, QStringLiteral("shipping_price"), "0", record);
    s.vat = ReplyReader::textWithDefault(map, QStringLiteral("vat"), "0", record);
    s.vatAmount = ReplyReader::textWithDefault(map, QStringLiteral("vat_amount"), "0", record);
    s.grandTotal = ReplyReader::textWithDefault(map, QStringLiteral("grand_total"), "0", record);
    s.companyName = text(map, QStringLiteral("company_name"), record);
    return s;
}

// Keeps the order and any duplicates of the serials. For example "A1; A2,,A3 " becomes "A1,A2,,A3
// " with its blanks still in, then splits into four pieces, of which the empty one is dropped,
// leaving A1, A2 and A3.
QStringList OrderMatrixOrderShipmentProductRemoteModel::splitSerials(const QString &serials)
{
    QString text = serials;
    // With one separator left, a single split is enough.
    text.replace(QLatin1Char(';'), QLatin1Char(','));
    QStringList out;
    for (const QString &piece : text.split(QLatin1Char(','))) {
        // Trimming comes before the test, so a piece of blanks alone is dropped too.
        const QString trimmed = piece.trimmed();
        if (!trimmed.isEmpty())
            out.append(trimmed);
    }
    return out;
}

OrderMatrixOrderShipmentProductRemoteModel OrderMatrixOrderShipmentProductRemoteModel::fromMap(const QJsonObject &map)
{
    const char *record = kShipmentLineRecord;
    OrderMatrixOrderShipmentProductRemoteModel line;
    line.modelId = ReplyReader::text(map, QStringLiteral("model_id"), record);
    line.orderShipmentProductId = ReplyReader::requiredText(map, QStringLiteral("order_shipment_product_id"), record);
    line.orderProductId = ReplyReader::requiredText(map, QStringLiteral("order_product_id"), record);
    line.partCode = ReplyReader::requiredText(map, QStringLiteral("part_code"), record);
    line.shipmentQty = ReplyReader::textWithDefault(map, QStringLiteral("shipment_qty"), "0", record);
    line.unitPrice = ReplyReader::textWithDefault(map, QStringLiteral("unit_price"), "0", record);
    line.orderQty = ReplyReader::textWithDefault(map, QStringLiteral("order_qty"), "0", record);
    // A missing "serial_no" leaves the list empty, just as a text of separators alone does; the
    // two cannot be told apart afterwards.
    if (const std::optional<QString> serials = ReplyReader::text(map, QStringLiteral("serial_no"), record))
        line.serialNo = splitSerials(*serials);
    return line;
}

OrderMatrixShipmentRemoteModel OrderMatrixShipmentRemoteModel::fromMap(const QJsonObject &map)
{
    const char *record = kShipmentHeaderRecord;
    OrderMatrixShipmentRemoteModel shipment;
    // Optional at this level, though the nested detail must carry its own "order_shipment_id". The
    // two are not compared.
    shipment.orderShipmentId = ReplyReader::text(map, QStringLiteral("order_shipment_id"), record);
    shipment.orderShipmentDetail = OrderMatrixOrderShipmentDetailsRemoteModel::fromMap(
        ReplyReader::requiredObject(map, QStringLiteral("order_shipment_detail"), record));
    shipment.orderShipmentProductList = orderPartList<OrderMatrixOrderShipmentProductRemoteModel>(
        map, QStringLiteral("order_shipment_product_list"), record);
    return shipment;
}

OrderMatrixOrderRemoteModel OrderMatrixOrderRemoteModel::fromMap(const QJsonObject &map)
{
    const char *record = kWholeOrderRecord;
    OrderMatrixOrderRemoteModel order;
    // The header goes into a shared object, so copies of the order point to the same header and
    // see a status changed in place.
    order.orderDetail =
        std::make_shared<OrderMatrixOrderDetailsRemoteModel>(OrderMatrixOrderDetailsRemoteModel::fromMap(
            ReplyReader::requiredObject(map, QStringLiteral("order_detail"), record)));
    order.orderProductList =
        orderPartList<OrderMatrixOrderProductRemoteModel>(map, QStringLiteral("order_product_list"), record);
    order.orderShipmentList =
        orderPartList<OrderMatrixShipmentRemoteModel>(map, QStringLiteral("order_shipment_list"), record);
    const QString am = QStringLiteral("am");
    // The read sits in a lambda so that orNone can decide whether it runs. Calling requiredObject
    // directly would fail an order that has no account manager.
    order.am = ReplyReader::orNone(
        map, am, [&] { return QuoteMatrixQuoteAM::fromMap(ReplyReader::requiredObject(map, am, record)); });
    return order;
}
