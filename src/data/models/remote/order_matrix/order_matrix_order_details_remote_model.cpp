/*
 * Reads a purchase order's header from one JSON object, key by key, and gives up with an exception
 * at the first value that breaks its rule. Required texts must be there, optional ones become
 * none, and two take a default. The statuses are read leniently from the raw values. Dates go
 * through the quote model's parser; its strict wrapper here also serves the shipment headers.
 */
#include "order_matrix_order_details_remote_model.h"

#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"
#include "data/models/remote/reply_reader.h"

namespace {

// Starts the error messages, as in: The order: "created_at" is no date.
constexpr const char *kOrderHeaderRecord = "The order";

} // namespace

QDateTime OrderMatrixDates::requiredDateTime(const QJsonObject &map, const QString &key, const char *record)
{
    const QString text = ReplyReader::requiredText(map, key, record);
    // The parser takes a JSON value, so the checked text is wrapped again. It reports an
    // unreadable date as none, which becomes an exception here.
    const std::optional<QDateTime> at = QuoteMatrixQuoteRemoteModel::parseDate(QJsonValue(text));
    if (!at)
        throw ReplyFormatError(std::string(record) + ": \"" + key.toStdString() + "\" is no date");
    return *at;
}

OrderMatrixOrderDetailsRemoteModel OrderMatrixOrderDetailsRemoteModel::fromMap(const QJsonObject &map)
{
    using ReplyReader::requiredText;
    using ReplyReader::text;
    const char *record = kOrderHeaderRecord;
    OrderMatrixOrderDetailsRemoteModel o;
    o.orderId = requiredText(map, QStringLiteral("order_id"), record);
    o.orderNo = requiredText(map, QStringLiteral("order_no"), record);
    // Unlike "created_at", a text that is no date does not fail the order: orderDate stays none
    // and recordDate() falls back to createdAt.
    if (const std::optional<QString> date = text(map, QStringLiteral("order_date"), record))
        o.orderDate = QuoteMatrixQuoteRemoteModel::parseDate(QJsonValue(*date));
    o.orderRemark = text(map, QStringLiteral("order_remark"), record);
    // A missing key gives an undefined value, which reads as pending instead of failing.
    o.paymentStatus = OrderMatrixStatusWire::readPaymentStatus(map.value(QLatin1String("payment_status")));
    o.partnerId = requiredText(map, QStringLiteral("partner_id"), record);
    o.partnerType = requiredText(map, QStringLiteral("partner_type"), record);
    o.customerId = requiredText(map, QStringLiteral("customer_id"), record);
    o.customType = requiredText(map, QStringLiteral("custom_type"), record);
    o.emailTo = text(map, QStringLiteral("email_to"), record);
    o.emailCc = text(map, QStringLiteral("email_cc"), record);
    o.billingAddress = text(map, QStringLiteral("billing_address"), record);
    o.exWork = requiredText(map, QStringLiteral("ex_work"), record);
    o.currency = requiredText(map, QStringLiteral("currency"), record);
    o.orderBy = requiredText(map, QStringLiteral("order_by"), record);
    o.discountTitle = text(map, QStringLiteral("discount_title"), record);
    o.discount = text(map, QStringLiteral("discount"), record);
    o.shippingPrice = text(map, QStringLiteral("shipping_price"), record);
    // When missing, "vat" reads "0", but "total_quantity" further down reads as the empty text.
    o.vat = ReplyReader::textWithDefault(map, QStringLiteral("vat"), "0", record);
    o.vatAmount = text(map, QStringLiteral("vat_amount"), record);
    o.grandTotal = requiredText(map, QStringLiteral("grand_total"), record);
    o.totalQuantity = ReplyReader::textWithDefault(map, QStringLiteral("total_quantity"), "", record);
    // Taken from the raw value, so a number here gives none where text() would throw. " Shipped "
    // is kept with its blanks; a text of blanks gives none.
    const QJsonValue general = map.value(QLatin1String("status"));
    if (general.isString() && !general.toString().trimmed().isEmpty())
        o.status = general.toString();
    o.orderStatus = OrderMatrixStatusWire::readOrderStatus(map.value(QLatin1String("order_status")));
    o.createdAt = OrderMatrixDates::requiredDateTime(map, QStringLiteral("created_at"), record);
    o.companyName = text(map, QStringLiteral("company_name"), record);
    o.country = text(map, QStringLiteral("country"), record);

    return o;
}
