/*
 * Builds the form fields of the order calls from their request records and turns enum choices into
 * the texts that are sent. Simple requests list their fields directly and add the conditional ones
 * in place, since the order of the calls is the order sent. The two saves go through more steps:
 * each product line renders itself as a JSON object, postData() writes the record's own pairs and
 * splices those objects in as a last list member, and toMap() places that text under "post_data"
 * beside the ids.
 */
#include "order_matrix_params_models.h"

#include "data/models/remote/params/ordered_json.h"

#include <QJsonArray>

#include <algorithm>

namespace {

// Day first for the dates inside "post_data", year first for the startDate and endDate filters;
// the two are not interchangeable.
const QString kOrderWireDate = QStringLiteral("dd-MM-yyyy");
const QString kOrderRangeDate = QStringLiteral("yyyy-MM-dd");

// An ordered JSON object with one last member, a list of objects already written as JSON text
// (`listKey` is a plain key that needs no escaping).
QString orderJsonWithList(const OrderedJsonPairs &pairs, const QString &listKey, const QStringList &objects)
{
    // The finished object is reopened by cutting its closing brace, so the list can follow as
    // text. Passing the lines as QJsonObject values would sort their keys. For example {"a":"1"}
    // with key "list" and one object {"b":"2"} becomes {"a":"1","list":[{"b":"2"}]}.
    QString text = orderedJsonObject(pairs);
    text.chop(1);
    // Without pairs the text is a bare "{", and a comma right after it would not be valid JSON.
    if (!pairs.isEmpty())
        text += QLatin1Char(',');
    return text + QLatin1Char('"') + listKey + QStringLiteral("\":") + jsonArrayOfTexts(objects) + QLatin1Char('}');
}

// Each id is trimmed before joining, so " 12" and "15 " give "12,15"; an empty list gives an empty
// text.
QString orderIdsJoined(const QStringList &ids)
{
    QStringList trimmed;
    for (const QString &id : ids)
        trimmed.append(id.trimmed());
    return trimmed.join(QLatin1Char(','));
}

// Gives a real JSON array, unlike ids and serial numbers, which travel as one comma-joined text.
// An empty list is sent as [].
QJsonArray orderTextArray(const QStringList &texts)
{
    return QJsonArray::fromStringList(texts);
}

// Each end is tested on its own, so a range may be open on one side; an unset end leaves its key
// out instead of sending an empty text.
void setOrderDates(RequestFields &fields, const std::optional<QDate> &start, const std::optional<QDate> &end)
{
    if (start)
        fields.set(QStringLiteral("startDate"), start->toString(kOrderRangeDate));
    if (end)
        fields.set(QStringLiteral("endDate"), end->toString(kOrderRangeDate));
}

} // namespace

const QStringList &OrderMatrixTabEnum::values()
{
    // Built on the first call and shared by later ones, which is why a reference can be returned.
    static const QStringList tabs{QStringLiteral("po"),      QStringLiteral("continent"), QStringLiteral("country"),
                                  QStringLiteral("company"), QStringLiteral("product"),   QStringLiteral("am")};
    return tabs;
}

QString OrderMatrixRequestWire::text(OrderMatrixValidateNumberTypeEnum type)
{
    return type == OrderMatrixValidateNumberTypeEnum::shipment ? QStringLiteral("Shipment") : QStringLiteral("Order");
}

QString OrderMatrixRequestWire::text(OrderMatrixEmailTriggerEnum type)
{
    // The first case breaks to the return below the switch, so a value outside the enum also gets
    // that text. Leaving out a default label lets the compiler warn when an enumerator is added
    // without a case. The next two switches are built the same way.
    switch (type) {
    case OrderMatrixEmailTriggerEnum::paymentReminder: break;
    case OrderMatrixEmailTriggerEnum::paymentReceived: return QStringLiteral("payment_received");
    case OrderMatrixEmailTriggerEnum::orderReceived: return QStringLiteral("order_received");
    }
    return QStringLiteral("payment_reminder");
}

QString OrderMatrixRequestWire::text(OrderMatrixPOExworkEnum exWork)
{
    switch (exWork) {
    case OrderMatrixPOExworkEnum::dubai: break;
    case OrderMatrixPOExworkEnum::china: return QStringLiteral("China");
    case OrderMatrixPOExworkEnum::india: return QStringLiteral("India");
    }
    return QStringLiteral("Dubai");
}

// _getOrderCurrency() cuts the sign out of these labels, so a label must end in a space and the
// sign in parentheses; rewording one can change what a save sends.
QString OrderMatrixRequestWire::currencyLabel(OrderMatrixPOCurrencyEnum currency)
{
    switch (currency) {
    case OrderMatrixPOCurrencyEnum::usd: break;
    case OrderMatrixPOCurrencyEnum::aed: return QStringLiteral("UAE (AED)");
    case OrderMatrixPOCurrencyEnum::rmb: return QStringLiteral("RMB (¥)");
    case OrderMatrixPOCurrencyEnum::inr: return QStringLiteral("INR (₹)");
    }
    return QStringLiteral("USD ($)");
}

// Takes the last space-separated piece of the label and strips its parentheses: "RMB (¥)" gives
// "¥", and "UAE (AED)" gives the letters "AED".
QString OrderMatrixRequestWire::_getOrderCurrency(OrderMatrixPOCurrencyEnum currency)
{
    const QString label = currencyLabel(currency);
    const QStringList pieces = label.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // last() must not be called on an empty list; the present labels all have two pieces.
    if (pieces.isEmpty())
        return QStringLiteral("$");
    QString sign = pieces.last().trimmed();
    sign.remove(QLatin1Char('(')).remove(QLatin1Char(')'));
    return sign.trimmed();
}

RequestFields OrderMatrixOrderListParamsModel::toMap() const
{
    const auto &general = profile.general;
    const auto &person = profile.user;
    // A profile without its general part and one without a role both count as "user", and so send
    // "user_id" too. A role stored as an empty text is kept as it is and does not.
    const QString role = general && general->role ? *general->role : QStringLiteral("user");
    RequestFields fields{
        {QStringLiteral("partner_id"), profile.generalText(&LoginProfileGeneralLocalModel::partnerId)}};
    if (role == QLatin1String("user"))
        fields.set(QStringLiteral("user_id"), profile.generalText(&LoginProfileGeneralLocalModel::userId));
    fields.set(QStringLiteral("role"), role);
    fields.set(QStringLiteral("account_type"), profile.generalText(&LoginProfileGeneralLocalModel::accountType));
    fields.set(QStringLiteral("group"), profile.generalText(&LoginProfileGeneralLocalModel::group));
    fields.set(QStringLiteral("dept"), person ? person->department.value_or(QString()) : QString());
    fields.set(QStringLiteral("degnitation"), person ? person->designation.value_or(QString()) : QString());
    setOrderDates(fields, startDate, endDate);
    return fields;
}

RequestFields OrderMatrixTabParamsModel::toMap() const
{
    const auto &person = profile.user;
    // There is no fallback to "user" here, unlike in the order list: the role is used as
    // generalText() gives it, and only an exact "user" adds the three personal fields.
    const QString role = profile.generalText(&LoginProfileGeneralLocalModel::role);
    RequestFields fields{{QStringLiteral("type"), type}};
    fields.set(QStringLiteral("role"), role);
    fields.set(QStringLiteral("partner_id"), profile.generalText(&LoginProfileGeneralLocalModel::partnerId));
    if (role == QLatin1String("user")) {
        fields.set(QStringLiteral("user_id"), profile.generalText(&LoginProfileGeneralLocalModel::userId));
        fields.set(QStringLiteral("dept"), person ? person->department.value_or(QString()) : QString());
        fields.set(QStringLiteral("degnitation"), person ? person->designation.value_or(QString()) : QString());
    }
    setOrderDates(fields, startDate, endDate);
    return fields;
}

RequestFields OrderMatrixGetPartnersAndCustomersParamsModel::toMap() const
{
    RequestFields fields{{QStringLiteral("partner_id"), partnerId}};
    if (role == QLatin1String("user"))
        fields.set(QStringLiteral("user_id"), userId);
    fields.set(QStringLiteral("role"), role);
    fields.set(QStringLiteral("account_type"), accountType);
    fields.set(QStringLiteral("group"), group);
    // A search of blanks alone passes this test and is sent as an empty "search"; an empty one
    // drops the key.
    if (!search.isEmpty())
        fields.set(QStringLiteral("search"), search.trimmed());
    return fields;
}

RequestFields OrderMatrixValidateOrderAndShipmentNumberParamsModel::toMap() const
{
    RequestFields fields{{QStringLiteral("partner_id"), partnerId},
                         {QStringLiteral("order_type"), OrderMatrixRequestWire::text(type)},
                         {QStringLiteral("order_no"), orderNo}};
    fields.setPresent(QStringLiteral("order_id"), orderId);
    fields.setPresent(QStringLiteral("order_shipment_id"), orderShipmentId);
    return fields;
}

// One optional decides both ends of the object: without orderProductId the line is new, and
// productStatus is ignored whatever it holds. Quantities and prices are texts and stay JSON
// strings, so a quantity of 5 is written "5".
QString OrderMatrixSaveOrderProductParamsModel::toJsonObject() const
{
    OrderedJsonPairs pairs;
    if (orderProductId)
        pairs.append({QStringLiteral("order_product_id"), *orderProductId});
    pairs.append({QStringLiteral("part_code"), partCode});
    pairs.append({QStringLiteral("order_qty"), orderQty});
    pairs.append({QStringLiteral("unit_price"), unitPrice});
    pairs.append({QStringLiteral("total_price"), totalPrice});
    if (orderProductId)
        pairs.append({QStringLiteral("product_status"), OrderMatrixStatusWire::text(productStatus)});
    return orderedJsonObject(pairs);
}

// Amounts are sent as the record holds them; nothing is calculated or compared with the lines
// here, so the caller must fill in VAT and the grand total first. A currencyText that is set
// replaces the currency's sign even when it is empty.
QString OrderMatrixSaveOrderParamsModel::postData() const
{
    const OrderedJsonPairs pairs{
        {QStringLiteral("order_no"), orderNo},
        {QStringLiteral("order_date"), orderDate.toString(kOrderWireDate)},
        {QStringLiteral("order_remark"), orderRemark},
        {QStringLiteral("partner_id"), partnerId},
        {QStringLiteral("partner_type"), partnerType},
        {QStringLiteral("customer_id"), customerId},
        {QStringLiteral("custom_type"), customType},
        {QStringLiteral("payment_status"), OrderMatrixStatusWire::text(paymentStatus)},
        {QStringLiteral("email_to"), orderTextArray(emailTo)},
        {QStringLiteral("email_cc"), orderTextArray(emailCc)},
        {QStringLiteral("ex_work"), OrderMatrixRequestWire::text(exWork)},
        {QStringLiteral("currency"),
         currencyText ? *currencyText : OrderMatrixRequestWire::_getOrderCurrency(currency)},
        {QStringLiteral("discount"), discount},
        {QStringLiteral("order_by"), orderBy},
        {QStringLiteral("shipping_price"), shippingPrice},
        {QStringLiteral("vat"), vat},
        {QStringLiteral("vat_amount"), vatAmount},
        {QStringLiteral("grand_total"), grandTotal},
        {QStringLiteral("order_status"), OrderMatrixStatusWire::text(orderStatus)},
        {QStringLiteral("group"), group},
    };
    QStringList lines;
    for (const auto &line : orderProductList)
        lines.append(line.toJsonObject());
    return orderJsonWithList(pairs, QStringLiteral("order_product_list"), lines);
}

RequestFields OrderMatrixSaveOrderParamsModel::toMap() const
{
    RequestFields fields;
    // An existing order sends "delete_product" even with nothing to delete, while for a new order
    // any ids in deleteProduct are ignored.
    if (orderId) {
        fields.set(QStringLiteral("order_id"), *orderId);
        fields.set(QStringLiteral("delete_product"), orderIdsJoined(deleteProduct));
    }
    fields.set(QStringLiteral("post_data"), postData());
    return fields;
}

QString OrderMatrixSaveShipmentProductParamsModel::toJsonObject() const
{
    // all_of is true for an empty list, which is how a line without serials becomes "NA". The
    // serials "na" and " NA " give "NA" as well, but "A1" and "na" give "A1,na": a mixed list is
    // joined untouched.
    const bool allNa = std::all_of(serialNo.cbegin(), serialNo.cend(), [](const QString &serial) {
        return serial.trimmed().toLower() == QLatin1String("na");
    });
    OrderedJsonPairs pairs;
    // The two ids are independent, so a line may name its shipment without having an id of its
    // own.
    if (orderShipmentId)
        pairs.append({QStringLiteral("order_shipment_id"), *orderShipmentId});
    if (orderShipmentProductId)
        pairs.append({QStringLiteral("order_shipment_product_id"), *orderShipmentProductId});
    pairs.append({QStringLiteral("order_product_id"), orderProductId});
    pairs.append({QStringLiteral("part_code"), partCode});
    pairs.append({QStringLiteral("order_qty"), orderQty});
    pairs.append({QStringLiteral("shipment_qty"), shipmentQty});
    pairs.append({QStringLiteral("unit_price"), unitPrice});
    pairs.append({QStringLiteral("total_price"), totalPrice});
    pairs.append({QStringLiteral("serial_no"), allNa ? QStringLiteral("NA") : serialNo.join(QLatin1Char(','))});
    return orderedJsonObject(pairs);
}

// Close to the order's record but not the same: shipping goes under "shipping" rather than
// "shipping_price", and "order_currency" is passed on as given beside the "currency" sign.
QString OrderMatrixSaveShipmentParamsModel::postData() const
{
    const OrderedJsonPairs pairs{
        {QStringLiteral("order_id"), orderId},
        {QStringLiteral("order_shipment_no"), orderShipmentNo},
        {QStringLiteral("order_shipment_date"), orderShipmentDate.toString(kOrderWireDate)},
        {QStringLiteral("order_shipment_remark"), orderShipmentRemark},
        {QStringLiteral("partner_id"), partnerId},
        {QStringLiteral("partner_type"), partnerType},
        {QStringLiteral("customer_id"), customerId},
        {QStringLiteral("custom_type"), customType},
        {QStringLiteral("ex_work"), OrderMatrixRequestWire::text(exWork)},
        {QStringLiteral("currency"),
         currencyText ? *currencyText : OrderMatrixRequestWire::_getOrderCurrency(currency)},
        {QStringLiteral("discount"), discount},
        {QStringLiteral("order_by"), orderBy},
        {QStringLiteral("shipping"), shipping},
        {QStringLiteral("vat"), vat},
        {QStringLiteral("vat_amount"), vatAmount},
        {QStringLiteral("grand_total"), grandTotal},
        {QStringLiteral("order_currency"), orderCurrency},
    };
    QStringList lines;
    for (const auto &line : orderShipmentProductList)
        lines.append(line.toJsonObject());
    return orderJsonWithList(pairs, QStringLiteral("order_shipment_product_list"), lines);
}

RequestFields OrderMatrixSaveShipmentParamsModel::toMap() const
{
    RequestFields fields{{QStringLiteral("order_id"), orderId}};
    fields.setPresent(QStringLiteral("order_shipment_id"), orderShipmentId);
    // Unlike an order edit, a shipment leaves the key out when nothing is deleted.
    if (!deleteProduct.isEmpty())
        fields.set(QStringLiteral("delete_product"), orderIdsJoined(deleteProduct));
    fields.set(QStringLiteral("post_data"), postData());
    return fields;
}

RequestFields OrderMatrixEmailTriggerParamsModel::toMap() const
{
    return {{QStringLiteral("order_id"), orderId}, {QStringLiteral("type"), OrderMatrixRequestWire::text(type)}};
}

RequestFields OrderMatrixTogglePaymentStatusParamsModel::toMap() const
{
    return {{QStringLiteral("order_id"), orderId},
            {QStringLiteral("payment_status"), OrderMatrixStatusWire::text(paymentStatus)}};
}

// The status is sent as given, without the enum conversion used for the payment status, so the
// caller must supply the text to be sent.
RequestFields OrderMatrixUpdateOrderGeneralStatusParamsModel::toMap() const
{
    return {{QStringLiteral("order_id"), orderId}, {QStringLiteral("status"), status}};
}
