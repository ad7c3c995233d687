// The order matrix of the sample back-end: the orders among the generated documents of each demo
// account (the same lines the analysis endpoints total, so both agree), with lines, shipments,
// every order, payment and general status, cancelled ones and four currencies. Every demo account
// sees its own orders; the list and the aggregate rows take inclusive date bounds ("yyyy-MM-dd").
// Saves, the number check, cancel, reopen, deletions, e-mails and status changes work on the same
// orders in memory; a save keeps its "post_data" with the order, e-mails and changes are recorded.
// Deleting, cancelling, reopening and the status and payment changes and e-mails need the
// administrator or the order matrix's edit right.
//   POST /sample-control/order-matrix  action=fail|heal  (every call here refused while failing)
//   POST /sample-control/order-matrix  action=emails     (the e-mails sent so far)
//   POST /sample-control/order-matrix  action=changes    (the status and payment changes so far)
#include "demo_accounts.h"
#include "sample_backend.h"
#include "sample_orders.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

// Answers the order matrix calls from one in-memory book per account, built by sampleOrderBook
// from the generated lines on first use. The order handlers get their book through
// SAMPLE_ORDER_BOOK_OR_REFUSE and change its entries in place, so later list, detail and aggregate
// calls see the result. Quantities and amounts are read as JSON strings and parsed at each use.
// The saved flag decides which of the two list functions at the end hands an order to other code.
// The books, the failure switch and the two logs are statics that last as long as the process.
struct SampleOrderEntry {
    // The fields the list sends. The status calls change single keys here, and a save also puts
    // the raw "post_data" in it.
    QJsonObject header;
    // Order lines with "order_qty" and "pending_qty"; what is shipped of a line is the difference
    // between the two.
    QJsonArray products;
    // Objects with the shipment id at the top, the fields under "order_shipment_detail" and the
    // shipped lines in "order_shipment_product_list".
    QJsonArray shipments;
    int company = 0; // by index of sampleOrderCompanies(); -1 for a customer outside them
    // Index into sampleOrderManagers(); a save that names an unknown manager leaves it as it was.
    int manager = 0;
    bool saved = false; // saved or shipped from since the book was made
};

// The orders of one account. The map sorts its keys as text, so loops over it visit "1000" before
// "999".
struct SampleOrderBook {
    QMap<QString, SampleOrderEntry> orders; // by order id
    // Id for the next order created by a save, counted separately in each book.
    int nextId = 900000;
};

// Switch for simulated failure, returned by reference so that orderMatrixControl can set what
// orderMatrixBook tests. It starts off and applies to every account at once.
bool &orderMatrixFailing()
{
    static bool on = false;
    return on;
}

// What the order changes set, in order: the order id and the field with its new value.
QJsonArray &orderMatrixChanges()
{
    static QJsonArray changes;
    return changes;
}

// The log orderMatrixEmail appends to, oldest first. It covers all accounts together, and an entry
// names the order and the e-mail type but not the account.
QJsonArray &orderMatrixEmails()
{
    static QJsonArray sent;
    return sent;
}

QString orderAmount(double value)
{
    return QString::number(std::round(value * 100) / 100.0, 'f', 2);
}

QString orderCompanySlug(const SampleOrderCompany &company)
{
    // E-mail domains in plain letters: "Café Net" gives "cafenet".
    QString slug = QString::fromUtf8(company.name).normalized(QString::NormalizationForm_D);
    // Form D has split "é" into "e" and a combining accent above 0x7f, so just the accent is
    // dropped. A letter that does not decompose, such as "ø", disappears whole.
    slug.removeIf([](QChar c) { return c.unicode() > 0x7f || c == QLatin1Char(' '); });
    return slug.toLower();
}

// Finds a company by its id. The result can be -1, so test it before passing it to at(), which
// needs a valid index.
int orderCompanyIndex(const QString &customerId)
{
    for (int i = 0; i < sampleOrderCompanies().size(); ++i)
        if (QLatin1String(sampleOrderCompanies().at(i).id) == customerId)
            return i;
    return -1;
}

// One order's header, lines and shipment from its generated lines.
SampleOrderEntry makeSampleOrder(const QList<const SampleOrderLine *> &lines, const DemoIdentity &who)
{
    // The choices below are picked by remainders of the order number, so the same number gives the
    // same order every time the book is made.
    static const QStringList currencies{"$", "AED", "¥", "₹"};
    static const QStringList exWorks{"Dubai", "China", "India"};
    static const QStringList payments{"Pending", "Partial", "Received"};
    static const QStringList progress{"Open", "Partial", "Completed"};
    static const QStringList general{"", "Payment Pending", "Payment Partial", "Processing", "Shipped"};
    // The list must not be empty. The fields shared by the whole order come from its first line.
    const SampleOrderLine &first = *lines.first();
    const int n = first.order;
    const SampleOrderCompany &company = sampleOrderCompanies().at(first.company);
    // The cancel rule goes first: 22 % 11 is 0, so order 22 is cancelled. Order 21 gives 21 / 3 =
    // 7 and 7 % 3 = 1, "Partial"; order 24 gives 8 % 3 = 2, "Completed".
    const QString orderStatus = n % 11 == 0 ? QStringLiteral("Cancel") : progress.at((n / 3) % 3);
    const QString id = QString::number(n);
    SampleOrderEntry entry;
    entry.company = first.company;
    entry.manager = first.manager;
    double total = 0;
    double quantity = 0;
    QJsonArray shipped;
    int i = 0;
    for (const SampleOrderLine *line : lines) {
        // Line ids count from 1 within the order, "21-1", "21-2", and i keeps that position for
        // the choices below.
        const QString lineId = QStringLiteral("%1-%2").arg(id).arg(++i);
        const int qty = int(line->volume);
        // A partial order mixes its lines: the first shipped in full, the second in part, the
        // rest still open (a one-line order ships half).
        const bool partial = orderStatus == QLatin1String("Partial");
        // A partial order with lines of 10, 9 and 4 leaves 0, 4 and 4 pending, so 10, 5 and 0 are
        // shipped. A single line of 9 leaves 4 pending. In an open or cancelled order everything
        // stays pending.
        const int pending = orderStatus == QLatin1String("Completed") ? 0
                            : partial && lines.size() > 1             ? (i == 1   ? 0
                                                                         : i == 2 ? qty / 2
                                                                                  : qty)
                            : partial                                 ? qty / 2
                                                                      : qty;
        const QString code = sampleOrderProducts().at(line->product);
        // Divides by the volume before it is cut to a whole number, then rounds to cents, so
        // quantity times unit price can differ slightly from the line's value.
        const QString unit = orderAmount(line->value / line->volume);
        total += line->value;
        quantity += line->volume;
        // The zero test on pending comes first, so a line with quantity 0 counts as "Completed"
        // rather than "Open".
        entry.products.append(QJsonObject{{"order_product_id", lineId},
                                          {"model_id", code.toLower()},
                                          {"part_code", code},
                                          {"order_qty", QString::number(qty)},
                                          {"pending_qty", QString::number(pending)},
                                          {"unit_price", unit},
                                          {"product_status", pending == 0    ? "Completed"
                                                             : pending < qty ? "Partial"
                                                                             : "Open"}});
        // Lines with nothing shipped get no shipment line. Serial numbers are joined by "; " on
        // odd lines and by "," on even ones, so a client meets both separators.
        if (qty > pending)
            shipped.append(QJsonObject{{"order_shipment_product_id", lineId + "-S"},
                                       {"order_product_id", lineId},
                                       {"model_id", code.toLower()},
                                       {"part_code", code},
                                       {"shipment_qty", QString::number(qty - pending)},
                                       {"unit_price", unit},
                                       {"order_qty", QString::number(qty)},
                                       {"serial_no", i % 2 ? QStringLiteral("SN%1A; SN%1B").arg(lineId)
                                                           : QStringLiteral("SN%1A,SN%1B").arg(lineId)}});
    }
    // Some shipments still carry a line whose order line was removed since.
    if (!shipped.isEmpty() && n % 4 == 1)
        shipped.append(QJsonObject{{"order_shipment_product_id", id + "-GONE-S"},
                                   {"order_product_id", id + "-GONE"},
                                   {"part_code", sampleOrderProducts().at(first.product)},
                                   {"shipment_qty", "1"},
                                   {"unit_price", orderAmount(first.value / first.volume)},
                                   {"order_qty", "3"},
                                   {"serial_no", "NA"}});
    // The day is the generated one and the time is spread by the number: order 21 gets 147 % 24 =
    // 3, 273 % 60 = 33 and 21, so 03:33:21.
    const QString created =
        QDateTime(first.date, QTime((n * 7) % 24, (n * 13) % 60, n % 60)).toString("yyyy-MM-dd HH:mm:ss");
    const QString slug = orderCompanySlug(company);
    const bool admin = who.role == QLatin1String("admin");
    // Worked for order 21: number "SO-000021", no remark (21 % 5 is 1), payment "Pending" (21 % 3
    // is 0), currency "₹" (21 / 7 = 3), shipping "30" (3 * 10) and an empty general status (10 % 5
    // is 0). "grand_total" is the plain sum of the line values, and "vat_amount" is 5 percent of
    // it: 200 gives "10.00".
    entry.header = {{"order_id", id},
                    {"order_no", QStringLiteral("SO-%1").arg(n, 6, 10, QChar('0'))},
                    {"order_date", first.date.toString("yyyy-MM-dd")},
                    {"order_remark", n % 5 ? QJsonValue() : QJsonValue("Deliver before month end")},
                    {"payment_status", payments.at(n % 3)},
                    {"partner_id", admin ? "1" : "2001"},
                    {"partner_type", admin ? "Admin" : "Partner"},
                    {"customer_id", company.id},
                    {"custom_type", company.type},
                    {"email_to", "buyer@" + slug + ".test"},
                    {"email_cc", "ops@" + slug + ".test"},
                    {"billing_address", QStringLiteral("%1, %2").arg(company.name, company.country)},
                    {"ex_work", exWorks.at(n % 3)},
                    {"currency", currencies.at((n / 7) % 4)},
                    {"order_by", sampleOrderManagerId(first.manager)},
                    {"discount_title", n % 4 ? QJsonValue() : QJsonValue("Loyalty Discount")},
                    {"discount", n % 4 ? "0" : "25"},
                    {"shipping_price", QString::number(n % 6 * 10)},
                    {"vat", "5"},
                    {"vat_amount", orderAmount(total * 0.05)},
                    {"grand_total", orderAmount(total)},
                    {"total_quantity", QString::number(int(quantity))},
                    {"status", general.at((n / 2) % 5)},
                    {"order_status", orderStatus},
                    {"stock_from", exWorks.at(n % 3)},
                    {"created_at", created},
                    {"updated_at", created},
                    {"company_name", company.name},
                    {"country", company.country}};
    // An order with nothing shipped keeps an empty shipment list. Otherwise it gets one shipment,
    // "SH-21" for order 21, dated five days after the order and worth half its total.
    if (!shipped.isEmpty())
        entry.shipments.append(QJsonObject{
            {"order_shipment_id", "SH-" + id},
            {"order_shipment_detail", QJsonObject{{"order_shipment_id", "SH-" + id},
                                                  {"order_shipment_no", "SHP-" + id},
                                                  {"order_shipment_date", first.date.addDays(5).toString("yyyy-MM-dd")},
                                                  {"order_id", id},
                                                  {"partner_id", entry.header.value("partner_id")},
                                                  {"partner_type", entry.header.value("partner_type")},
                                                  {"customer_id", company.id},
                                                  {"custom_type", company.type},
                                                  {"ex_work", entry.header.value("ex_work")},
                                                  {"currency", entry.header.value("currency")},
                                                  {"order_by", entry.header.value("order_by")},
                                                  {"grand_total", orderAmount(total / 2)},
                                                  {"company_name", company.name}}},
            {"order_shipment_product_list", shipped}});
    return entry;
}

// Books by account key, role followed by group. sampleOrderBookStatus and sampleSavedOrders look
// up the same map, so they need the key in that form.
QHash<QString, SampleOrderBook> &sampleOrderBooks()
{
    static QHash<QString, SampleOrderBook> books;
    return books;
}

// The order book of the caller's account, made from its generated lines on first use.
SampleOrderBook *sampleOrderBook(const LoopbackRequest &request)
{
    // A token that names no demo identity gives null, which orderMatrixBook turns into "Session
    // expired".
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    if (!who)
        return nullptr;
    QHash<QString, SampleOrderBook> &books = sampleOrderBooks();
    // Callers with the same role and group share one book and see each other's changes.
    const QString account = who->role + who->group;
    auto found = books.find(account);
    // The pointer leads into the hash and may dangle once another account's book is inserted, so
    // use it within the request and do not store it.
    if (found != books.end())
        return &*found;
    SampleOrderBook book;
    const QList<SampleOrderLine> &lines = sampleOrderLines(account);
    QList<const SampleOrderLine *> document;
    // Runs one step past the last line so that the final document is closed as well. Lines of
    // orders 7, 7, 8 close order 7 at i = 2 and order 8 at i = 3. The lines of an order must be
    // adjacent: a later group with the same number would replace the earlier one in the map.
    for (qsizetype i = 0; i <= lines.size(); ++i) {
        if (!document.isEmpty() && (i == lines.size() || lines.at(i).order != document.first()->order)) {
            // Quotes share the generated list with the orders but do not belong in the book; the
            // first line's flag decides for the whole document.
            if (!document.first()->quote) {
                SampleOrderEntry entry = makeSampleOrder(document, *who);
                book.orders.insert(entry.header.value("order_id").toString(), entry);
            }
            document.clear();
        }
        // Guards the extra last step, where no line is left to read.
        if (i < lines.size())
            document.append(&lines.at(i));
    }
    return &*books.insert(account, book);
}

// The object is the whole reply body: these endpoints put their lists next to "status" at the top
// level.
LoopbackResponse orderMatrixReply(const QJsonObject &object)
{
    return LoopbackResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Plain success reply for calls that change something and have no data to return.
LoopbackResponse orderMatrixDone(const QString &message)
{
    return orderMatrixReply({{"status", "1"}, {"message", message}});
}

// The caller's book, or the refusal to give instead.
std::variant<SampleOrderBook *, LoopbackResponse> orderMatrixBook(const LoopbackRequest &request)
{
    // Tested before the session, so while the switch is on even a caller with a bad token gets the
    // failure message.
    if (orderMatrixFailing())
        return SampleBackend::refuse(QStringLiteral("The sample back-end was told to fail"));
    SampleOrderBook *book = sampleOrderBook(request);
    if (!book)
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    return book;
}

// Whether the caller may change orders: the administrator, or the order matrix's edit right.
bool orderMatrixMayEdit(const LoopbackRequest &request)
{
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    // Without a known identity the answer is no, so an unknown token cannot pass as an editor.
    return who && (who->role == QLatin1String("admin") || who->access.contains(QStringLiteral("order_matrix:1")));
}

// Expands to an if with a return, so it works only in functions that return a LoopbackResponse.
// Write it as a statement of its own, not as the body of another if.
#define SAMPLE_ORDER_EDIT_OR_REFUSE(request)                                                                           \
    if (!orderMatrixMayEdit(request))                                                                                  \
    return SampleBackend::refuse(QStringLiteral("You do not have the right to change orders"))

// Declares two variables, `book` and `bookFound`, and returns the refusal from the calling
// function when there is no book. `book` is a reference to the stored book, so changes made
// through it last. Being several statements, it cannot be the body of an if without braces.
#define SAMPLE_ORDER_BOOK_OR_REFUSE(book, request)                                                                     \
    auto book##Found = orderMatrixBook(request);                                                                       \
    if (auto *refusal = std::get_if<LoopbackResponse>(&book##Found))                                                   \
        return *refusal;                                                                                               \
    SampleOrderBook &book = *std::get<SampleOrderBook *>(book##Found)

// Tests the creation day, not "order_date". Both bounds are inclusive, so an order made at 23:59
// on the end day still counts.
bool orderWithinBounds(const SampleOrderEntry &entry, const LoopbackRequest &request)
{
    // "yyyy-MM-dd HH:mm:ss": the day is its first ten characters (a parse by format per order made
    // the two-year lists slow).
    const QDate day = QDate::fromString(QStringView(entry.header.value("created_at").toString()).left(10), Qt::ISODate);
    const QDate from = QDate::fromString(request.fields.value("startDate"), Qt::ISODate);
    const QDate to = QDate::fromString(request.fields.value("endDate"), Qt::ISODate);
    // A missing or unreadable bound parses to an invalid date and leaves that side open; with
    // neither bound every order passes.
    return (!from.isValid() || day >= from) && (!to.isValid() || day <= to);
}

// The ids are the values "order_by" holds in the headers, so a client can turn that field into a
// name.
QJsonArray orderMatrixUserList()
{
    QJsonArray users;
    for (int i = 0; i < sampleOrderManagers().size(); ++i)
        users.append(QJsonObject{{"id", sampleOrderManagerId(i)}, {"name", sampleOrderManagers().at(i)}});
    return users;
}

// Sends headers without lines or shipments; those come from orderMatrixDetails. Orders follow the
// text order of their ids.
LoopbackResponse orderMatrixList(SampleBackend &, const LoopbackRequest &request)
{
    SAMPLE_ORDER_BOOK_OR_REFUSE(book, request);
    QJsonArray list;
    // The const view keeps the loop from detaching the map's shared data for a mere read.
    for (const SampleOrderEntry &entry : std::as_const(book.orders))
        if (orderWithinBounds(entry, request))
            list.append(entry.header);
    return orderMatrixReply(
        {{"status", "1"}, {"message", "Success"}, {"order_list", list}, {"user_list", orderMatrixUserList()}});
}

LoopbackResponse orderMatrixDetails(SampleBackend &, const LoopbackRequest &request)
{
    SAMPLE_ORDER_BOOK_OR_REFUSE(book, request);
    const auto found = book.orders.constFind(request.fields.value("order_id"));
    if (found == book.orders.cend())
        return SampleBackend::refuse(QStringLiteral("Order not found"));
    // value() gives an empty name for an index outside the list, where at() would require a valid
    // one.
    const QString manager = sampleOrderManagers().value(found->manager);
    return orderMatrixReply({{"status", "1"},
                             {"order_detail", found->header},
                             {"order_product_list", found->products},
                             {"order_shipment_list", found->shipments},
                             {"am", QJsonObject{{"name", manager},
                                                {"email", manager.toLower().replace(' ', '.') + "@vantorix.test"},
                                                {"whatsapp", "+971 50 555 0101"},
                                                {"mobile", "+971 4 555 0101"}}}});
}

// The form carries the order or shipment as JSON text in one field. Empty text, broken JSON and an
// array all give nullopt, which the two save handlers turn into a refusal.
std::optional<QJsonObject> orderPostData(const LoopbackRequest &request)
{
    const QJsonDocument document = QJsonDocument::fromJson(request.fields.value("post_data").toUtf8());
    if (!document.isObject())
        return std::nullopt;
    return document.object();
}

// Creates or updates an order. All refusals come before the first change, so a refused save leaves
// the book as it was and uses up no id.
LoopbackResponse orderMatrixSaveOrder(SampleBackend &, const LoopbackRequest &request)
{
    SAMPLE_ORDER_BOOK_OR_REFUSE(book, request);
    const std::optional<QJsonObject> post = orderPostData(request);
    if (!post)
        return SampleBackend::refuse(QStringLiteral("post_data is not a JSON object"));
    const QString givenId = request.fields.value("order_id");
    // An empty "order_id" asks for a new order; a filled one must already be in the book.
    const bool existing = !givenId.isEmpty();
    if (existing && !book.orders.contains(givenId))
        return SampleBackend::refuse(QStringLiteral("Order not found"));
    // The number check is the client's; the save refuses a taken number all the same.
    const QString number = post->value("order_no").toString().trimmed();
    // The order's own entry is skipped so that it can be saved again under its number. For a new
    // order givenId is empty and matches no key.
    for (auto it = book.orders.cbegin(); it != book.orders.cend(); ++it)
        if (it.key() != givenId && it->header.value("order_no").toString() == number)
            return SampleBackend::refuse(QStringLiteral("Order Number already exists"));
    const QString id = existing ? givenId : QString::number(book.nextId++);
    // For a new id operator[] adds an empty entry. Nothing else is inserted into the map below, so
    // the reference holds to the end.
    SampleOrderEntry &entry = book.orders[id];
    const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd HH:mm:ss");
    // Starts from the stored header, so fields the save does not set, such as "billing_address"
    // and the general "status", survive an update.
    QJsonObject header = entry.header;
    header.insert("order_id", id);
    // A listed field missing from the post comes back as an undefined value, and inserting that
    // removes the key from the header. A client must therefore send all of these fields, not just
    // the changed ones.
    for (const char *key : {"order_no", "order_remark", "partner_id", "partner_type", "customer_id", "custom_type",
                            "payment_status", "ex_work", "currency", "discount", "order_by", "shipping_price", "vat",
                            "vat_amount", "grand_total", "order_status"})
        header.insert(key, post->value(key));
    // The client sends the day first, while the book keeps "yyyy-MM-dd", which sampleSavedOrders
    // parses. An unreadable date is stored as null.
    const QDate orderDate = QDate::fromString(post->value("order_date").toString(), "dd-MM-yyyy");
    header.insert("order_date", orderDate.isValid() ? QJsonValue(orderDate.toString("yyyy-MM-dd")) : QJsonValue());
    // Recipients arrive as JSON arrays and are stored as one comma-separated string. Anything
    // other than an array reads as an empty list.
    QStringList to, cc;
    for (const QJsonValue &v : post->value("email_to").toArray())
        to.append(v.toString());
    for (const QJsonValue &v : post->value("email_cc").toArray())
        cc.append(v.toString());
    header.insert("email_to", to.join(','));
    header.insert("email_cc", cc.join(','));
    // Kept equal to "ex_work", as in the generated orders.
    header.insert("stock_from", post->value("ex_work"));
    header.insert("updated_at", now);
    // The order belongs to the customer and the manager it names now.
    entry.company = orderCompanyIndex(post->value("customer_id").toString());
    // When "order_by" matches nobody, an existing order keeps its manager and a new one stays at
    // index 0.
    for (int m = 0; m < sampleOrderManagers().size(); ++m)
        if (sampleOrderManagerId(m) == post->value("order_by").toString())
            entry.manager = m;
    // at() needs a valid index. For a customer outside the list the name and country are removed,
    // so those of the previous customer do not linger.
    if (entry.company >= 0) {
        header.insert("company_name", sampleOrderCompanies().at(entry.company).name);
        header.insert("country", sampleOrderCompanies().at(entry.company).country);
    } else {
        header.remove("company_name");
        header.remove("country");
    }
    // Moves the order from the results of sampleCustomerBookOrders to those of sampleSavedOrders.
    entry.saved = true;
    if (!existing)
        header.insert("created_at", now);
    // Lines named in "delete_product" go; the sent lines replace the stored ones of the same id
    // and the others are added; stored lines neither sent nor named stay as they were.
    QStringList removed;
    for (const QString &lineId : request.fields.value("delete_product").split(QLatin1Char(','), Qt::SkipEmptyParts))
        removed.append(lineId.trimmed());
    // The map finds a sent line by id but sorts by key, so sentOrder keeps the order of the post
    // for the lines added at the end.
    QMap<QString, QJsonObject> sent;
    QStringList sentOrder;
    int n = 0;
    for (const QJsonValue &v : post->value("order_product_list").toArray()) {
        const QJsonObject line = v.toObject();
        QString lineId = line.value("order_product_id").toString();
        // A new line has no id yet. The counter tries "900000-N1", "900000-N2" and so on until one
        // is used neither by the lines read so far nor by the stored ones; with N1 stored from an
        // earlier save, the next new line gets N2.
        if (lineId.isEmpty()) {
            do
                lineId = QStringLiteral("%1-N%2").arg(id).arg(++n);
            while (sent.contains(lineId)
                   || std::any_of(entry.products.cbegin(), entry.products.cend(), [&](const QJsonValue &p) {
                          return p.toObject().value("order_product_id").toString() == lineId;
                      }));
        }
        // The line is rebuilt from the named fields, so anything else the client sends with it is
        // dropped here. An id sent twice keeps its last version.
        sent.insert(lineId, QJsonObject{{"order_product_id", lineId},
                                        {"part_code", line.value("part_code")},
                                        {"order_qty", line.value("order_qty")},
                                        {"pending_qty", line.value("order_qty")},
                                        {"unit_price", line.value("unit_price")},
                                        {"product_status", line.value("product_status").toString("Open")}});
        sentOrder.append(lineId);
    }
    QJsonArray products;
    // Walking the stored lines first keeps their positions, with sent versions put in place of the
    // old ones.
    for (const QJsonValue &v : std::as_const(entry.products)) {
        const QString lineId = v.toObject().value("order_product_id").toString();
        if (removed.contains(lineId))
            continue;
        if (sent.contains(lineId)) {
            // take() removes the line from `sent`, so what remains there after the loop replaced
            // no stored line and is added below.
            QJsonObject line = sent.take(lineId);
            // A line keeps the catalog model it had.
            if (v.toObject().contains("model_id"))
                line.insert("model_id", v.toObject().value("model_id"));
            products.append(line);
        } else {
            products.append(v);
        }
    }
    // Follows the order of the post. The contains test skips the lines already placed, and the
    // second mention of an id sent twice.
    for (const QString &lineId : std::as_const(sentOrder))
        if (sent.contains(lineId))
            products.append(sent.take(lineId));
    // Recounted from the merged lines rather than taken from the post. Text that is not a whole
    // number, such as "2.5", counts as 0.
    int quantity = 0;
    for (const QJsonValue &v : std::as_const(products))
        quantity += v.toObject().value("order_qty").toString().toInt();
    header.insert("total_quantity", QString::number(quantity));
    // Keeps the raw text as sent, for a look at what the client posted. The two functions that
    // hand orders out remove it again.
    header.insert("post_data", request.fields.value("post_data"));
    entry.header = header;
    entry.products = products;
    return orderMatrixDone(existing ? QStringLiteral("Order updated") : QStringLiteral("Order created"));
}

// Whether another shipment of the book already uses `number`.
bool orderShipmentNumberTaken(const SampleOrderBook &book, const QString &number, const QString &ownId)
{
    // Goes through every order, because a shipment number must be unique in the whole book, not
    // just within its order.
    for (const SampleOrderEntry &entry : book.orders)
        for (const QJsonValue &v : entry.shipments) {
            const QJsonObject s = v.toObject();
            // The number sits in the detail object and the id at the top level. For a new shipment
            // ownId is empty, so an equal number on a stored shipment counts.
            if (s.value("order_shipment_detail").toObject().value("order_shipment_no").toString() == number
                && s.value("order_shipment_id").toString() != ownId)
                return true;
        }
    return false;
}

// The line and order statuses that follow the pending quantities.
void orderFollowPending(SampleOrderEntry &order)
{
    // Lines with 10 ordered and 0 pending, and 9 ordered and 4 pending, become "Completed" and
    // "Partial", which makes the order "Partial". An order without lines keeps allDone true and
    // becomes "Completed".
    bool allDone = true, anyShipped = false;
    QJsonArray products;
    for (const QJsonValue &v : order.products) {
        QJsonObject line = v.toObject();
        const int qty = line.value("order_qty").toString().toInt();
        const int pending = line.value("pending_qty").toString().toInt();
        line.insert("product_status", pending <= 0 ? "Completed" : pending < qty ? "Partial" : "Open");
        allDone &= pending <= 0;
        anyShipped |= pending < qty;
        products.append(line);
    }
    order.products = products;
    // Shipping from a cancelled order does not reopen it; its lines still get new statuses.
    if (order.header.value("order_status").toString() != QLatin1String("Cancel"))
        order.header.insert("order_status", allDone ? "Completed" : anyShipped ? "Partial" : "Open");
}

// Saves a shipment: numbers it and its new lines, drops the lines of "delete_product", gives the
// order lines back what the shipment carried before and takes what it carries now, and refuses
// a taken number or more than is pending.
LoopbackResponse orderMatrixSaveShipment(SampleBackend &, const LoopbackRequest &request)
{
    SAMPLE_ORDER_BOOK_OR_REFUSE(book, request);
    const std::optional<QJsonObject> post = orderPostData(request);
    if (!post)
        return SampleBackend::refuse(QStringLiteral("post_data is not a JSON object"));
    auto order = book.orders.find(request.fields.value("order_id"));
    if (order == book.orders.end())
        return SampleBackend::refuse(QStringLiteral("Order not found"));
    QString shipmentId = request.fields.value("order_shipment_id");
    const bool existing = !shipmentId.isEmpty();
    QJsonObject previous;
    // `previous` stays empty when no shipment has the id, and for a new shipment, where the id is
    // empty. The check below tells the two cases apart.
    for (const QJsonValue &v : order->shipments)
        if (v.toObject().value("order_shipment_id").toString() == shipmentId)
            previous = v.toObject();
    if (existing && previous.isEmpty())
        return SampleBackend::refuse(QStringLiteral("Shipment not found"));
    const QString number = post->value("order_shipment_no").toString().trimmed();
    if (number.isEmpty())
        return SampleBackend::refuse(QStringLiteral("Please enter a valid Shipment Number"));
    // The own id is passed along, so a shipment can be saved again under its number.
    if (orderShipmentNumberTaken(book, number, shipmentId))
        return SampleBackend::refuse(QStringLiteral("Shipment Number already exists"));
    // The first shipment added to order 21 beside its generated one becomes "SH-21-2".
    if (!existing)
        shipmentId = QStringLiteral("SH-%1-%2").arg(order.key()).arg(order->shipments.size() + 1);

    // Pending quantities by order line, with what this shipment carried before given back.
    QMap<QString, int> pending;
    // The quantities are worked out in this map and written to the order after the last check, so
    // a refusal halfway through the lines changes nothing.
    for (const QJsonValue &v : order->products)
        pending.insert(v.toObject().value("order_product_id").toString(),
                       v.toObject().value("pending_qty").toString().toInt());
    // Undoes the shipment's earlier quantities first. With 10 ordered, 4 pending and 6 carried by
    // this shipment, 10 are available again, and saving it with 8 leaves 2 pending.
    for (const QJsonValue &v : previous.value("order_shipment_product_list").toArray()) {
        const QJsonObject line = v.toObject();
        const QString id = line.value("order_product_id").toString();
        // A shipment can carry a line whose order line is gone, such as "21-GONE"; operator[]
        // without this test would add it to the map.
        if (pending.contains(id))
            pending[id] += line.value("shipment_qty").toString().toInt();
    }
    // These are ids of shipment lines, unlike the order line ids that the same field holds when an
    // order is saved.
    const QStringList deleted = request.fields.value("delete_product").split(',', Qt::SkipEmptyParts);
    QJsonArray lines;
    // New line ids continue after the number of lines the shipment had: with two lines before, the
    // next one in "SH-21-2" is "SH-21-2-3".
    int counter = previous.value("order_shipment_product_list").toArray().size();
    for (const QJsonValue &v : post->value("order_shipment_product_list").toArray()) {
        QJsonObject line = v.toObject();
        if (deleted.contains(line.value("order_shipment_product_id").toString()))
            continue;
        const QString id = line.value("order_product_id").toString();
        // Goes through a double so that "2.0" reads as 2, which toInt() would turn into 0. Text
        // that is no number counts as 0.
        const int qty = int(line.value("shipment_qty").toString().toDouble());
        // A line without a matching order line has no pending quantity to check and is stored as
        // sent.
        if (pending.contains(id)) {
            // Pending shrinks line by line, so several lines for one order line share what is
            // left: with 5 pending, two lines of 3 fail on the second, which finds 2.
            if (qty > pending.value(id))
                return SampleBackend::refuse(QStringLiteral("Shipment quantity of %1 is more than is pending")
                                                 .arg(line.value("part_code").toString()));
            pending[id] -= qty;
        }
        if (!line.contains("order_shipment_product_id"))
            line.insert("order_shipment_product_id", QStringLiteral("%1-%2").arg(shipmentId).arg(++counter));
        line.insert("order_shipment_id", shipmentId);
        lines.append(line);
    }
    QJsonArray products;
    // Writes the remaining quantities back to the order lines and leaves their other fields alone.
    for (const QJsonValue &v : order->products) {
        QJsonObject line = v.toObject();
        line.insert("pending_qty", QString::number(pending.value(line.value("order_product_id").toString())));
        products.append(line);
    }
    order->products = products;
    // Must follow the assignment above, because it reads the new pending quantities from the
    // order.
    orderFollowPending(*order);
    order->saved = true;

    // The detail is the post without its lines, which go beside it in the shipment object, the
    // same shape makeSampleOrder builds.
    QJsonObject detail = post.value();
    detail.remove("order_shipment_product_list");
    detail.insert("order_shipment_id", shipmentId);
    // Stored with the year first like the generated shipments. An unreadable date becomes an empty
    // string.
    const QDate day = QDate::fromString(post->value("order_shipment_date").toString(), "dd-MM-yyyy");
    detail.insert("order_shipment_date", day.toString("yyyy-MM-dd"));
    // The post calls this field "shipping", the stored detail "shipping_price". The address and
    // company name below come from the order, not from the post.
    detail.insert("shipping_price", post->value("shipping"));
    detail.insert("billing_address", order->header.value("billing_address"));
    detail.insert("company_name", order->header.value("company_name"));
    QJsonObject shipment{{"order_shipment_id", shipmentId},
                         {"order_shipment_detail", detail},
                         {"order_shipment_product_list", lines},
                         {"post_data", request.fields.value("post_data")}};
    QJsonArray shipments;
    bool replaced = false;
    // An updated shipment keeps its place in the list; one that matched nothing is appended after
    // the loop.
    for (const QJsonValue &v : order->shipments) {
        const bool same = v.toObject().value("order_shipment_id").toString() == shipmentId;
        shipments.append(same ? QJsonValue(shipment) : v);
        replaced |= same;
    }
    if (!replaced)
        shipments.append(shipment);
    order->shipments = shipments;
    return orderMatrixDone(existing ? QStringLiteral("Shipment updated") : QStringLiteral("Shipment saved"));
}

// Tells a client whether an order or shipment number is free, with the caller's own order or
// shipment left out of the comparison. It reserves nothing, so the save handlers check the number
// again.
LoopbackResponse orderMatrixValidate(SampleBackend &, const LoopbackRequest &request)
{
    SAMPLE_ORDER_BOOK_OR_REFUSE(book, request);
    const QString number = request.fields.value("order_no").trimmed();
    if (request.fields.value("order_type") == QLatin1String("Shipment"))
        return orderMatrixReply(
            {{"status", "1"},
             {"valid", !orderShipmentNumberTaken(book, number, request.fields.value("order_shipment_id"))}});
    bool used = false;
    // The loop stops at the first match through its own condition.
    for (auto it = book.orders.cbegin(); it != book.orders.cend() && !used; ++it)
        used = it->header.value("order_no").toString() == number && it.key() != request.fields.value("order_id");
    return orderMatrixReply({{"status", "1"}, {"valid", !used}});
}

// Changes one header field of the order named in the form.
LoopbackResponse orderMatrixSetHeader(const LoopbackRequest &request, const char *key, const QJsonValue &value,
                                      const QString &message)
{
    SAMPLE_ORDER_BOOK_OR_REFUSE(book, request);
    // Comes after the book check, so an expired session is reported as such and not as a missing
    // right.
    SAMPLE_ORDER_EDIT_OR_REFUSE(request);
    orderMatrixChanges().append(QJsonObject{{"order_id", request.fields.value("order_id")}, {key, value}});
    auto order = book.orders.find(request.fields.value("order_id"));
    if (order == book.orders.end())
        return SampleBackend::refuse(QStringLiteral("Order not found"));
    // Touches this one key; "updated_at" and the saved flag stay as they were.
    order->header.insert(key, value);
    return orderMatrixDone(message);
}

// Keeps the lines and shipments. As long as the status is "Cancel", orderFollowPending does not
// overwrite it.
LoopbackResponse orderMatrixCancel(SampleBackend &, const LoopbackRequest &request)
{
    return orderMatrixSetHeader(request, "order_status", "Cancel", QStringLiteral("Order cancelled"));
}

// Sets "Open" whatever has been shipped so far; the next shipment save works the status out again
// from the pending quantities.
LoopbackResponse orderMatrixOpen(SampleBackend &, const LoopbackRequest &request)
{
    return orderMatrixSetHeader(request, "order_status", "Open", QStringLiteral("Order opened"));
}

LoopbackResponse orderMatrixPayment(SampleBackend &, const LoopbackRequest &request)
{
    const QString status = request.fields.value("payment_status");
    // Checked here because orderMatrixSetHeader stores whatever value it is given.
    if (!QStringList({"Pending", "Partial", "Received"}).contains(status))
        return SampleBackend::refuse(QStringLiteral("Unknown payment status"));
    return orderMatrixSetHeader(request, "payment_status", status, QStringLiteral("Payment status updated"));
}

// Takes any text, including the empty one, which some generated orders have as their general
// status too.
LoopbackResponse orderMatrixGeneralStatus(SampleBackend &, const LoopbackRequest &request)
{
    return orderMatrixSetHeader(request, "status", request.fields.value("status"), QStringLiteral("Status updated"));
}

// Shipments live inside the entry, so they go with the order. The book is built once per account,
// so a deleted order does not come back until the process restarts.
LoopbackResponse orderMatrixDelete(SampleBackend &, const LoopbackRequest &request)
{
    SAMPLE_ORDER_BOOK_OR_REFUSE(book, request);
    SAMPLE_ORDER_EDIT_OR_REFUSE(request);
    // remove() returns the number of entries it took out, which is 0 for an unknown id.
    if (book.orders.remove(request.fields.value("order_id")) == 0)
        return SampleBackend::refuse(QStringLiteral("Order not found"));
    return orderMatrixDone(QStringLiteral("Order deleted"));
}

LoopbackResponse orderMatrixDeleteShipment(SampleBackend &, const LoopbackRequest &request)
{
    SAMPLE_ORDER_BOOK_OR_REFUSE(book, request);
    const QString id = request.fields.value("order_shipment_id");
    // The request names just the shipment, so every order is searched. The loop variable is a
    // non-const reference because the match is removed from the stored entry.
    for (SampleOrderEntry &entry : book.orders) {
        for (qsizetype i = 0; i < entry.shipments.size(); ++i) {
            if (entry.shipments.at(i).toObject().value("order_shipment_id").toString() == id) {
                // Returning right after the removal means the shifted indexes are not used again.
                entry.shipments.removeAt(i);
                return orderMatrixDone(QStringLiteral("Shipment deleted"));
            }
        }
    }
    return SampleBackend::refuse(QStringLiteral("Shipment not found"));
}

// Sends no mail: it checks the order and the type, then writes an entry to the log that the
// control action "emails" returns.
LoopbackResponse orderMatrixEmail(SampleBackend &, const LoopbackRequest &request)
{
    SAMPLE_ORDER_BOOK_OR_REFUSE(book, request);
    SAMPLE_ORDER_EDIT_OR_REFUSE(request);
    const QString id = request.fields.value("order_id");
    const QString type = request.fields.value("type");
    if (!book.orders.contains(id))
        return SampleBackend::refuse(QStringLiteral("Order not found"));
    if (!QStringList({"payment_reminder", "payment_received", "order_received"}).contains(type))
        return SampleBackend::refuse(QStringLiteral("Unknown e-mail"));
    orderMatrixEmails().append(QJsonObject{{"order_id", id}, {"type", type}});
    return orderMatrixDone(QStringLiteral("E-mail sent"));
}

// Fills a customer selector with two lists, partners and customers, optionally narrowed by a
// search text.
LoopbackResponse orderMatrixCompanies(SampleBackend &, const LoopbackRequest &request)
{
    SAMPLE_ORDER_BOOK_OR_REFUSE(book, request);
    // The book is fetched for its failure and session checks alone.
    Q_UNUSED(book);
    const QString search = request.fields.value("search").trimmed();
    QJsonArray partners, customers;
    for (const SampleOrderCompany &company : sampleOrderCompanies()) {
        // Matches any part of the name without regard to case; an empty search lets all companies
        // through.
        if (!search.isEmpty() && !QString::fromUtf8(company.name).contains(search, Qt::CaseInsensitive))
            continue;
        const bool partner = QLatin1String(company.type) == QLatin1String("Partner");
        const QJsonObject entry{{"id", company.id},
                                {"text", company.name},
                                {"type", partner ? "reseller" : "customer"},
                                {"email", "sales@" + orderCompanySlug(company) + ".test"},
                                {"country", company.country},
                                {"currency", "USD"}};
        (partner ? partners : customers).append(entry);
    }
    // The cases a selector must handle: a locked customer, an expired partner, one id held by a
    // partner and an end customer, and a customer without id.
    const QDate today = QDate::currentDate();
    // The lock dates are relative to today, so the lock runs for six more days whenever this is
    // called. Both "D-9003" entries share an id on purpose: one lands in the partner list, the
    // other in the customer list.
    const QList<QJsonObject> special{
        {{"id", "C-9001"},
         {"text", "Harbour Logistics FZE"},
         {"type", "customer"},
         {"email", "buyer@harbour.test"},
         {"country", "UAE"},
         {"country_iso2", "ae"},
         {"is_locked", "1"},
         {"locked_by", sampleOrderManagerId(0)},
         {"lock_date", today.addDays(-20).toString("yyyy-MM-dd")},
         {"lock_release_date", today.addDays(6).toString("yyyy-MM-dd")}},
        {{"id", "P-9002"},
         {"text", "Sahara Systems"},
         {"type", "reseller"},
         {"email", "sales@sahara.test"},
         {"country", "Egypt"},
         {"country_iso2", "eg"},
         {"expired", "1"}},
        {{"id", "D-9003"},
         {"text", "Delta Works Partner"},
         {"type", "distributor"},
         {"email", "partner@delta.test"},
         {"country", "Oman"},
         {"country_iso2", "om"}},
        {{"id", "D-9003"},
         {"text", "Delta Works"},
         {"type", "customer"},
         {"email", "buyer@delta.test"},
         {"country", "Oman"},
         {"country_iso2", "om"}},
        {{"text", "Walk-in Customer"}, {"type", "customer"}, {"email", "walkin@counter.test"}, {"country", "UAE"}}};
    // The special cases pass the same search. Every type except "customer" goes to the partners,
    // so the distributor is listed with the resellers.
    for (const QJsonObject &company : special) {
        if (!search.isEmpty() && !company.value("text").toString().contains(search, Qt::CaseInsensitive))
            continue;
        (company.value("type").toString() == QLatin1String("customer") ? customers : partners).append(company);
    }
    return orderMatrixReply({{"status", "1"}, {"partner_list", partners}, {"customer_list", customers}});
}

// The aggregate rows of one tab over the orders within the bounds, largest amount first.
LoopbackResponse orderMatrixAggregates(SampleBackend &, const LoopbackRequest &request)
{
    SAMPLE_ORDER_BOOK_OR_REFUSE(book, request);
    const QString type = request.fields.value("type");
    // Running totals of one row. The customer type and country are filled for the company tab and
    // sent as null for the others.
    struct Sum {
        QString name;
        QString customType;
        QString country;
        double price = 0;
        double qty = 0;
    };
    QMap<QString, Sum> sums;
    double price = 0, qty = 0;
    for (const SampleOrderEntry &entry : std::as_const(book.orders)) {
        if (!orderWithinBounds(entry, request))
            continue;
        // A customer outside the sample companies has no country, continent or company row.
        static const SampleOrderCompany unknown{"", "", "", "", ""};
        const SampleOrderCompany &company = entry.company >= 0 ? sampleOrderCompanies().at(entry.company) : unknown;
        // Such orders still count in the product and manager tabs, which do not depend on the
        // company. In the others they are left out of the rows and of the totals behind the
        // shares.
        if (entry.company < 0 && type != QLatin1String("product") && type != QLatin1String("am"))
            continue;
        for (const QJsonValue &v : entry.products) {
            const QJsonObject line = v.toObject();
            const double lineQty = line.value("order_qty").toString().toDouble();
            // Uses the unit price already rounded to cents: a line worth 10 for 3 units has the
            // price 3.33 and adds 9.99 here.
            const double linePrice = lineQty * line.value("unit_price").toString().toDouble();
            QString key, name = QString();
            Sum blank;
            if (type == QLatin1String("continent"))
                key = QString::fromLatin1(company.continent);
            else if (type == QLatin1String("country"))
                key = QString::fromLatin1(company.country);
            else if (type == QLatin1String("company")) {
                key = QString::fromLatin1(company.id);
                name = QString::fromUtf8(company.name);
                blank.customType = QString::fromLatin1(company.type);
                blank.country = QString::fromLatin1(company.country);
            } else if (type == QLatin1String("product"))
                key = line.value("part_code").toString();
            else if (type == QLatin1String("am"))
                key = sampleOrderManagers().value(entry.manager);
            else
                return SampleBackend::refuse(QStringLiteral("Unknown type"));
            // Only the company tab has a name apart from its key; elsewhere the key is shown as
            // the name.
            blank.name = name.isEmpty() ? key : name;
            // The first line with a key inserts the prepared blank row, and later ones add to the
            // row already there.
            Sum &sum = sums.contains(key) ? sums[key] : *sums.insert(key, blank);
            sum.price += linePrice;
            sum.qty += lineQty;
            price += linePrice;
            qty += lineQty;
        }
    }
    // A map stays sorted by its keys, so the rows are copied to a list to be ordered by amount.
    QList<QPair<QString, Sum>> sorted;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        sorted.append({it.key(), it.value()});
    std::sort(sorted.begin(), sorted.end(),
              [](const auto &a, const auto &b) { return a.second.price > b.second.price; });
    // Percentage with two decimals: 1 of 3 gives 3333 after rounding, then 33.33. A zero total
    // gives 0 instead of a division by zero. Rows are rounded one by one, so three such shares add
    // up to 99.99.
    const auto share = [](double part, double whole) { return whole > 0 ? qRound(part / whole * 10000) / 100.0 : 0.0; };
    QJsonArray data;
    // "shipment_qty" holds the ordered quantity summed above, not what was shipped, with any
    // fraction cut off.
    for (const auto &[key, sum] : sorted)
        data.append(QJsonObject{{"id", key},
                                {"name", sum.name},
                                {"custom_type", sum.customType.isEmpty() ? QJsonValue() : QJsonValue(sum.customType)},
                                {"customer_country", sum.country.isEmpty() ? QJsonValue() : QJsonValue(sum.country)},
                                {"price", orderAmount(sum.price)},
                                {"shipment_qty", QString::number(qint64(sum.qty))},
                                {"percentage", share(sum.price, price)},
                                {"stock_percentage", share(sum.qty, qty)}});
    return orderMatrixReply({{"status", "1"}, {"data", data}});
}

// Switches the simulated failure and returns the logs. It does not go through orderMatrixBook, so
// "heal" still works while the other calls are being refused.
std::optional<LoopbackResponse> orderMatrixControl(SampleBackend &, const LoopbackRequest &request)
{
    // An empty result means that the request is not meant for this handler.
    if (request.path != QLatin1String("/sample-control/order-matrix"))
        return std::nullopt;
    const QString action = request.fields.value("action");
    if (action == QLatin1String("fail"))
        orderMatrixFailing() = true;
    else if (action == QLatin1String("heal"))
        orderMatrixFailing() = false;
    else if (action == QLatin1String("emails"))
        return SampleBackend::ok(orderMatrixEmails());
    else if (action == QLatin1String("changes"))
        return SampleBackend::ok(orderMatrixChanges());
    else
        return SampleBackend::refuse(QStringLiteral("Unknown action"));
    // Reached after "fail" and "heal" only, and answers with the action's name.
    return SampleBackend::ok(QJsonValue(action));
}

} // namespace

// Looks up an order's current status for other code. It does not create a book, so the result is
// empty when the account has not used one yet, and also when the order was deleted or never
// existed.
std::optional<QString> sampleOrderBookStatus(const QString &account, const QString &orderId)
{
    const auto book = sampleOrderBooks().constFind(account);
    if (book == sampleOrderBooks().cend())
        return std::nullopt;
    const auto order = book->orders.constFind(orderId);
    if (order == book->orders.cend())
        return std::nullopt;
    return order->header.value("order_status").toString();
}

// Hands out a customer's orders that have not been saved since the book was made, creating the
// book if needed. Together with sampleSavedOrders it gives no order twice, because the saved flag
// puts an order in one result or the other.
QList<SampleSavedOrder> sampleCustomerBookOrders(const LoopbackRequest &request, const QString &customerId)
{
    QList<SampleSavedOrder> found;
    const SampleOrderBook *book = sampleOrderBook(request);
    // An empty id would otherwise match orders that have no customer id.
    if (!book || customerId.isEmpty())
        return found;
    for (auto it = book->orders.cbegin(); it != book->orders.cend(); ++it) {
        if (it->saved || it->header.value("customer_id").toString() != customerId)
            continue;
        SampleSavedOrder order;
        order.number = it.key().toInt();
        order.customerId = customerId;
        // The day comes from the creation time here, while sampleSavedOrders takes it from
        // "order_date".
        order.day = QDate::fromString(QStringView(it->header.value("created_at").toString()).left(10), Qt::ISODate);
        order.manager = it->manager;
        // Works on a copy, so dropping "post_data" leaves the stored header complete.
        QJsonObject header = it->header;
        header.remove("post_data");
        order.document = {
            {"order_detail", header}, {"order_product_list", it->products}, {"order_shipment_list", it->shipments}};
        found.append(order);
    }
    return found;
}

// Hands out the orders saved or shipped from, for all customers of the account. Without a book
// nothing can have been saved, so the list is empty and no book is made.
QList<SampleSavedOrder> sampleSavedOrders(const QString &account)
{
    QList<SampleSavedOrder> saved;
    const auto book = sampleOrderBooks().constFind(account);
    if (book == sampleOrderBooks().cend())
        return saved;
    for (auto it = book->orders.cbegin(); it != book->orders.cend(); ++it) {
        if (!it->saved)
            continue;
        QJsonObject header = it->header;
        header.remove("post_data");
        SampleSavedOrder order;
        order.number = it.key().toInt();
        order.customerId = header.value("customer_id").toString();
        // Invalid when the order was saved without a readable date, so callers should be ready for
        // that.
        order.day = QDate::fromString(header.value("order_date").toString(), Qt::ISODate);
        order.manager = it->manager;
        order.document = {
            {"order_detail", header}, {"order_product_list", it->products}, {"order_shipment_list", it->shipments}};
        saved.append(order);
    }
    return saved;
}

// The names are plain strings that the compiler cannot check, and both spellings ORDER_MATRIX_ and
// ORDER_MATIX_ occur, so copy them exactly when adding or changing a line.
SAMPLE_BACKEND_HANDLER("ORDER_MATRIX_ORDER_LIST_API_URL", orderMatrixList);
SAMPLE_BACKEND_HANDLER("ORDER_MATRIX_ORDER_DETAILS_API_URL", orderMatrixDetails);
SAMPLE_BACKEND_HANDLER("ORDER_MATRIX_SAVE_ORDER_API_URL", orderMatrixSaveOrder);
SAMPLE_BACKEND_HANDLER("ORDER_MATRIX_SAVE_SHIPMENT_API_URL", orderMatrixSaveShipment);
SAMPLE_BACKEND_HANDLER("ORDER_MATIX_VALIDATE_ORDER_AND_SHIPMENT_NO_API_URL", orderMatrixValidate);
SAMPLE_BACKEND_HANDLER("ORDER_MATIX_DELETE_ORDER_API_URL", orderMatrixDelete);
SAMPLE_BACKEND_HANDLER("ORDER_MATIX_CANCEL_ORDER_API_URL", orderMatrixCancel);
SAMPLE_BACKEND_HANDLER("ORDER_MATIX_OPEN_ORDER_API_URL", orderMatrixOpen);
SAMPLE_BACKEND_HANDLER("ORDER_MATIX_DELETE_SHIPMENT_API_URL", orderMatrixDeleteShipment);
SAMPLE_BACKEND_HANDLER("ORDER_MATRIX_EMAIL_TRIGGER_API_URL", orderMatrixEmail);
SAMPLE_BACKEND_HANDLER("ORDER_MATRIX_TOGGLE_PAYMENT_STATUS_API_URL", orderMatrixPayment);
SAMPLE_BACKEND_HANDLER("ORDER_MATRIX_ORDER_GENERAL_STATUS_UPDATE_API_URL", orderMatrixGeneralStatus);
SAMPLE_BACKEND_HANDLER("ORDER_MATRIX_PARTNERS_AND_CUSTOMERS_API_URL", orderMatrixCompanies);
SAMPLE_BACKEND_HANDLER("ORDERS_ANALYSIS_LIST_API_URL", orderMatrixAggregates);
// Registered without a URL name, because orderMatrixControl compares the request path itself.
SAMPLE_BACKEND_PATH_HANDLER(orderMatrixControl);
