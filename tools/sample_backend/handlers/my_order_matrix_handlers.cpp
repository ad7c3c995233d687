// The partner's own orders (My Order Matrix) in the sample back-end: about 300 orders over the 18
// months up to today for the partner the token names, seeded so that every run of a day gives the
// same list. Every order status appears (with the wire spellings "Cancel", "CANCEL" and
// "cancelled"), partial and completed orders carry shipments whose lines have serial numbers
// separated by ";" or ",", and a run of orders falls in the week of the last change to summer time
// and of the last change back. Only a partner-side account with the "my_order_matrix" right is
// answered, and only with the orders of its own partner.
//   POST /sample-control/my-orders  action=fail|heal  (both calls refused while failing)
#include "demo_accounts.h"
#include "sample_backend.h"
#include "sample_orders.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// E-mail domains in plain letters: "Café Net" gives "cafenet".
QString myOrderCompanySlug(const SampleOrderCompany &company)
{
    // The decomposed form splits "é" into a plain "e" and a combining accent, and the filter below
    // then drops just the accent. Without this step the whole letter would go, giving "cafnet".
    QString slug = QString::fromUtf8(company.name).normalized(QString::NormalizationForm_D);
    slug.removeIf([](QChar c) { return c.unicode() > 0x7f || c == QLatin1Char(' '); });
    return slug.toLower();
}

// Hands out a reference to the one switch, so the control handler can assign to it and
// myOrdersCaller can read it. It starts off and keeps its state between requests until the process
// ends.
bool &myOrdersFailing()
{
    static bool on = false;
    return on;
}

// One order in the three parts the replies need: the list sends detail alone, the details call
// sends all three. The products and shipments are JSON arrays, ready to be placed in a reply.
struct MyOrderSample {
    QJsonObject detail;
    QJsonArray products;
    QJsonArray shipments;
};

// Amounts go out as text with two decimals, so 12.5 becomes "12.50".
QString myOrderAmount(double value)
{
    return QString::number(std::round(value * 100) / 100.0, 'f', 2);
}

// The last Sunday of a month at `hour`: the days of Europe's clock changes.
QDateTime myOrderLastSunday(int year, int month, int hour)
{
    // Starts on the month's last day and steps back six days at most. October 2024 ends on a
    // Thursday, so the walk stops at the 27th; March 2024 ends on a Sunday and stays at the 31st.
    QDate day(year, month, QDate(year, month, 1).daysInMonth());
    while (day.dayOfWeek() != Qt::Sunday)
        day = day.addDays(-1);
    // The time is local and always at half past, so hour 3 gives 03:30.
    return QDateTime(day, QTime(hour, 30));
}

// Gives one moment in either of two wire forms. On a machine two hours ahead of UTC, 03:30 on 31
// March 2024 is "2024-03-31T01:30:00Z" when zoned and "2024-03-31 03:30:00", with no hint of a
// zone, when not.
QString myOrderStamp(const QDateTime &at, bool zoned)
{
    return zoned ? at.toUTC().toString(Qt::ISODate) : at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Every varying value is worked out from n by remainders, without a random source, so the same n,
// time and partner give the same order. The account supplies nothing but the partner id; two
// partners therefore see the same goods and amounts on a given day.
MyOrderSample makeMyOrder(int n, const QDateTime &created, const DemoIdentity &who)
{
    static const QStringList statuses{"Open", "Partial", "Completed", "Cancel",
                                      "open", "CANCEL",  "cancelled", "PARTIAL"};
    static const QStringList payments{"Pending", "Partial", "Received"};
    static const QStringList currencies{"$", "AED", "$", "₹"};
    const QString id = QString::number(500000 + n);
    // The n / 5 term shifts the pattern after every five orders, so that status does not simply
    // repeat with n. Order 1 gives 7 % 8 = 7, "PARTIAL"; order 10 gives 72 % 8 = 0, "Open".
    const QString status = statuses.at((n * 7 + n / 5) % statuses.size());
    // Lower case brings the spellings together, so "PARTIAL" gets shipments just as "Partial"
    // does.
    const QString lower = status.toLower();
    const bool completed = lower == QLatin1String("completed");
    const bool partial = lower == QLatin1String("partial");
    const SampleOrderCompany &company = sampleOrderCompanies().at(n % sampleOrderCompanies().size());
    const QStringList &codes = sampleOrderProducts();
    MyOrderSample order;
    double total = 0;
    QJsonArray shipped;
    const int lines = 1 + n % 4;
    for (int i = 0; i < lines; ++i) {
        const QString lineId = QStringLiteral("%1-%2").arg(id).arg(i + 1);
        // Quantities run from 2 to 10. The lower bound matters below: half of 2 is still 1, so the
        // second line of a partial order always has something sent.
        const int qty = 2 + (n * 3 + i * 5) % 9;
        const double unit = 12.5 + (n * 13 + i * 7) % 240;
        // Completed orders send every line whole. Partial ones send the first line whole, half of
        // the second, rounded down, and nothing of the rest. In order 1, a partial one with lines
        // of 5 and 10 pieces, 5 are sent of each and the second line has 5 pending.
        const int sent = completed ? qty : partial ? (i == 0 ? qty : i == 1 ? qty / 2 : 0) : 0;
        total += qty * unit;
        const QString code = codes.at((n * 5 + i * 11) % codes.size());
        order.products.append(QJsonObject{{"order_product_id", lineId},
                                          {"part_code", code},
                                          {"order_qty", QString::number(qty)},
                                          {"shipment_qty", QString::number(sent)},
                                          {"pending_qty", QString::number(qty - sent)},
                                          {"unit_price", myOrderAmount(unit)},
                                          {"total_price", myOrderAmount(qty * unit)},
                                          {"product_status", sent == qty ? "Completed"
                                                             : sent > 0  ? "Partial"
                                                                         : "Open"},
                                          {"created_at", myOrderStamp(created, false)},
                                          {"updated_at", myOrderStamp(created, false)}});
        // Unsent lines stay out of the shipment. For open and cancelled orders this leaves shipped
        // empty, and the order then gets no shipment at all.
        if (sent == 0)
            continue;
        QStringList serials;
        for (int s = 0; s < std::min(sent, 3); ++s)
            serials.append(QStringLiteral("SN%1-%2%3").arg(id).arg(i + 1).arg(QChar('A' + s)));
        shipped.append(QJsonObject{{"order_shipment_product_id", lineId + "-S"},
                                   {"order_product_id", lineId},
                                   {"part_code", code},
                                   {"shipment_qty", QString::number(sent)},
                                   {"unit_price", myOrderAmount(unit)},
                                   {"total_price", myOrderAmount(sent * unit)},
                                   {"order_qty", QString::number(qty)},
                                   {"serial_no", serials.join(i % 2 ? QStringLiteral("; ") : QStringLiteral(","))}});
    }
    // A percentage, charged on every third order.
    const double vat = n % 3 == 0 ? 5 : 0;
    const QString currency = currencies.at(n % currencies.size());
    // The grand total is the goods with VAT added, plus shipping, which bears no VAT. Order 0 has
    // 2 pieces at 12.50, so 25.00 with 5 % is 26.25 and shipping is 0. Order 1 has 127.50 + 325.00
    // = 452.50 without VAT, and 20.00 shipping makes 472.50. Every tenth order, starting with
    // number 7, has its created_at in the zoned form, so readers meet both.
    QJsonObject detail{
        {"order_id", id},
        {"stock_from", "Dubai"},
        {"order_no", QStringLiteral("PO-%1").arg(700000 + n)},
        {"order_date", created.date().toString(Qt::ISODate)},
        {"order_remark", n % 6 == 0 ? QJsonValue("Deliver to the north gate") : QJsonValue()},
        {"payment_status", payments.at(n % payments.size())},
        {"partner_id", who.partnerId},
        {"partner_type", "Partner"},
        {"customer_id", QString::fromLatin1(company.id)},
        {"custom_type", QString::fromLatin1(company.type)},
        {"email_to", "orders@" + myOrderCompanySlug(company) + ".test"},
        {"billing_address",
         QStringLiteral("%1 Trade Street, %2").arg(10 + n % 80).arg(QString::fromLatin1(company.country))},
        {"ex_work", "Dubai"},
        {"currency", currency},
        {"order_by", sampleOrderManagerId(n % sampleOrderManagers().size())},
        {"shipping_price", myOrderAmount(n % 5 * 20)},
        {"grand_total", myOrderAmount(total * (1 + vat / 100) + n % 5 * 20)},
        {"order_status", status},
        {"created_at", myOrderStamp(created, n % 10 == 7)},
        {"updated_at", myOrderStamp(created, false)},
        {"order_currency", currency},
        {"company_name", QString::fromUtf8(company.name)},
        {"country", QString::fromLatin1(company.country)}};
    // Orders without VAT lack both keys instead of carrying zeros; the discount keys below are
    // left out in the same way.
    if (vat > 0) {
        detail.insert("vat", myOrderAmount(vat));
        detail.insert("vat_amount", myOrderAmount(total * vat / 100));
    }
    if (n % 4 == 0) {
        detail.insert("discount_title", "Volume");
        detail.insert("discount", "2.00");
    }
    if (!shipped.isEmpty()) {
        // The shipment leaves 3 to 11 days after the order was made.
        const QDateTime shipDay = created.addDays(3 + n % 9);
        detail.insert("shipment_date", myOrderStamp(shipDay, false));
        const QString shipmentId = id + "-1";
        // An order has one shipment at most, holding all its sent lines. The address and grand
        // total are copied from detail, so detail must be complete by this point.
        order.shipments.append(
            QJsonObject{{"order_shipment_id", shipmentId},
                        {"order_shipment_detail",
                         QJsonObject{{"order_shipment_id", shipmentId},
                                     {"order_id", id},
                                     {"order_shipment_no", QStringLiteral("SH-%1").arg(700000 + n)},
                                     {"order_shipment_date", myOrderStamp(shipDay, false)},
                                     {"order_shipment_remark", n % 2 ? QJsonValue("By sea") : QJsonValue()},
                                     {"partner_id", who.partnerId},
                                     {"partner_type", "Partner"},
                                     {"customer_id", QString::fromLatin1(company.id)},
                                     {"custom_type", QString::fromLatin1(company.type)},
                                     {"billing_address", detail.value("billing_address")},
                                     {"currency", currency},
                                     {"grand_total", detail.value("grand_total")}}},
                        {"order_shipment_product_list", shipped}});
    }
    order.detail = detail;
    return order;
}

// The orders of one partner, newest last, made on first use for the day.
const QList<MyOrderSample> &myOrderSamples(const DemoIdentity &who)
{
    // Lists are kept per partner and day for the life of the process, and a new date leads to a
    // new list. Callers walk the returned reference at once and do not store it, because a later
    // insert may move the lists in the hash.
    static QHash<QString, QList<MyOrderSample>> made;
    const QDate today = QDate::currentDate();
    const QString key = who.partnerId + today.toString(Qt::ISODate);
    auto found = made.constFind(key);
    if (found != made.cend())
        return *found;
    QList<QDateTime> days;
    const QDate first = today.addMonths(-18);
    const int span = int(first.daysTo(today));
    // Spreads 288 orders evenly over the span. With 548 days they fall a little under two days
    // apart, the last on day 546, and the times lie between 08:00 and 18:59.
    for (int n = 0; n < 288; ++n)
        days.append(QDateTime(first.addDays(qint64(n) * span / 288), QTime(8 + n % 11, (n * 17) % 60)));
    // Orders on both sides of the last two clock changes, in the small hours.
    for (const QDateTime &change : {myOrderLastSunday(today.year() - (today.month() < 4 ? 1 : 0), 3, 3),
                                    myOrderLastSunday(today.year() - (today.month() < 11 ? 1 : 0), 10, 1)}) {
        for (int shift : {-2, -1, 0, 1, 2, 3})
            days.append(change.addDays(shift));
    }
    // Sorting comes before numbering, so order ids rise with the date and 500000 is the oldest.
    // Since the number is a place in the day's list, the same id can carry another date tomorrow.
    std::sort(days.begin(), days.end());
    QList<MyOrderSample> orders;
    for (int n = 0; n < days.size(); ++n)
        orders.append(makeMyOrder(n, days.at(n), who));
    return *made.insert(key, orders);
}

LoopbackResponse myOrdersReply(const QJsonObject &object)
{
    return LoopbackResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// The caller when it may read its partner's orders; else the refusal.
std::optional<DemoIdentity> myOrdersCaller(const LoopbackRequest &request, std::optional<LoopbackResponse> &refusal)
{
    // Tested before the token, so while the switch is on even a caller without a session gets this
    // refusal.
    if (myOrdersFailing()) {
        refusal = SampleBackend::refuse(QStringLiteral("The sample back-end was told to fail"));
        return std::nullopt;
    }
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    if (!who) {
        refusal = SampleBackend::refuse(QStringLiteral("Session expired"));
        return std::nullopt;
    }
    bool allowed = false;
    // An access entry counts by the part before its first colon; an entry without a colon is
    // compared whole.
    for (const QString &entry : who->access)
        allowed = allowed || entry.section(QLatin1Char(':'), 0, 0) == QLatin1String("my_order_matrix");
    if (!who->isPartnerSide() || !allowed) {
        refusal = SampleBackend::refuse(QStringLiteral("Access denied"));
        return std::nullopt;
    }
    // Each path that returns nothing has filled refusal first. Both handlers depend on that when
    // they dereference it without a check, so a new refusal here must fill it too.
    return who;
}

LoopbackResponse myOrderMatrixList(SampleBackend &, const LoopbackRequest &request)
{
    std::optional<LoopbackResponse> refusal;
    const std::optional<DemoIdentity> who = myOrdersCaller(request, refusal);
    if (!who)
        return *refusal;
    // The partner asked for must match the token's own; a different one is refused, not answered
    // with an empty list.
    if (request.fields.value("partner_id") != who->partnerId)
        return SampleBackend::refuse(QStringLiteral("Access denied"));
    QJsonArray list;
    for (const MyOrderSample &order : myOrderSamples(*who))
        list.append(order.detail);
    return myOrdersReply({{"status", "1"}, {"message", "Success"}, {"order_list", list}});
}

LoopbackResponse myOrderMatrixDetails(SampleBackend &, const LoopbackRequest &request)
{
    std::optional<LoopbackResponse> refusal;
    const std::optional<DemoIdentity> who = myOrdersCaller(request, refusal);
    if (!who)
        return *refusal;
    const QString id = request.fields.value("order_id");
    // Order numbers repeat from partner to partner, so the id alone does not tell whose order is
    // meant. Searching just the caller's own list settles it, and an empty or unknown id runs
    // through to the refusal.
    for (const MyOrderSample &order : myOrderSamples(*who)) {
        if (order.detail.value("order_id").toString() == id)
            return myOrdersReply({{"status", "1"},
                                  {"order_detail", order.detail},
                                  {"order_product_list", order.products},
                                  {"order_shipment_list", order.shipments}});
    }
    return SampleBackend::refuse(QStringLiteral("Order not found"));
}

std::optional<LoopbackResponse> myOrderMatrixControl(SampleBackend &, const LoopbackRequest &request)
{
    // No value means the request is not for this handler, as opposed to a refusal, which is an
    // answer.
    if (request.path != QLatin1String("/sample-control/my-orders"))
        return std::nullopt;
    // An unknown action leaves the switch as it was. The switch is shared, so "fail" stops the
    // list and the details for every partner until "heal" is sent.
    const QString action = request.fields.value("action");
    if (action == QLatin1String("fail"))
        myOrdersFailing() = true;
    else if (action == QLatin1String("heal"))
        myOrdersFailing() = false;
    else
        return SampleBackend::refuse(QStringLiteral("Unknown action"));
    return SampleBackend::ok(QJsonValue(action));
}

} // namespace

SAMPLE_BACKEND_HANDLER("MY_ORDER_MATRIX_ORDER_LIST_API_URL", myOrderMatrixList);
SAMPLE_BACKEND_HANDLER("MY_ORDER_MATRIX_ORDER_DETAILS_API_URL", myOrderMatrixDetails);
SAMPLE_BACKEND_PATH_HANDLER(myOrderMatrixControl);
