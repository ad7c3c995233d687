// The three analysis endpoints over two years of generated orders and quotes per demo account
// (about 50,000 order lines each), aggregated per request by product, country, company,
// account manager and continent over a timeline or a date range. The customer analyses list
// the customer's quotes and orders with their lines of catalog products (the price history of
// the quote tool): the same for every call of one account and customer, each product's lines
// fixed by the account, the customer and the product. The first catalog product is quoted
// three times and ordered once; about a third of the first 30 show up now and then; none past them.
//   POST /sample-control/analysis  action=malformed|heal  (replies of a wrong shape while on)
#include "analysis_aggregation.h"
#include "catalog_generator.h"
#include "demo_accounts.h"
#include "sample_catalog.h"
#include "sample_backend.h"
#include "sample_orders.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Answers the analysis requests by picking the order lines of the caller's role and group that
// match a period and a subject, then summing them up by dimension. The customer requests also list
// documents: a price history computed from hashes and, for orders, the saved orders and those of
// the order matrix. Each reply passes through analysisReply, which reads the switch below to spoil
// its shape on demand. The switch is shared by all callers and is the only thing these functions
// change; a caller without a valid token is refused.
bool &analysisMalformed()
{
    static bool on = false;
    return on;
}

// The period asked for: a timeline, else a range ("dd-MM-yyyy", both ends inclusive), else the
// last year.
QPair<QDate, QDate> analysisPeriod(const LoopbackRequest &request)
{
    // Read once, so that both ends of a period are counted from the same day.
    const QDate today = QDate::currentDate();
    const QString timeline = request.fields.value(QStringLiteral("timeline"));
    const QDate start =
        QDate::fromString(request.fields.value(QStringLiteral("startDate")), QStringLiteral("dd-MM-yyyy"));
    const QDate end = QDate::fromString(request.fields.value(QStringLiteral("endDate")), QStringLiteral("dd-MM-yyyy"));
    // A recognised timeline wins over the dates in the request. They matter only when the timeline
    // is empty or has an unknown form.
    if (timeline == QLatin1String("YTD"))
        return {QDate(today.year(), 1, 1), today};
    // One digit and "M", so "6M" starts six months before today; a month that is too short gives
    // its last day, as 31 August does with 28 or 29 February. "12M" has three characters and falls
    // through to the dates or the last year.
    if (timeline.size() == 2 && timeline.endsWith(QLatin1Char('M')))
        return {today.addMonths(-timeline.left(1).toInt()), today};
    if (timeline.size() == 2 && timeline.endsWith(QLatin1Char('Y')))
        return {today.addYears(-timeline.left(1).toInt()), today};
    // A quarter of the current year: "Q3" gives month 3 * 2 + 1 = 7, so it starts on 1 July, and
    // three months later less one day is 30 September.
    if (timeline.size() == 2 && timeline.startsWith(QLatin1Char('Q'))) {
        const int quarter = timeline.right(1).toInt();
        const QDate first(today.year(), 3 * (quarter - 1) + 1, 1);
        return {first, first.addMonths(3).addDays(-1)};
    }
    // Both dates have to be readable; a single one is ignored and the last year applies.
    if (start.isValid() && end.isValid())
        return {start, end};
    return {today.addYears(-1), today};
}

// Adds the status fields that the analysis replies have in common. The body is a copy, so the
// caller's object stays as it was.
LoopbackResponse analysisReply(QJsonObject body)
{
    body.insert("status", "1");
    body.insert("message", "Success");
    // Replaces the list with a text while the status still reports success, so the client meets a
    // wrong shape inside a reply that otherwise looks good.
    if (analysisMalformed())
        body.insert("analysis", "not a list");
    return LoopbackResponse::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// The lines of the period that the subject test keeps; none when the caller is not signed in.
std::optional<QList<const SampleOrderLine *>>
analysisSelection(const LoopbackRequest &request, bool quotes, const std::function<bool(const SampleOrderLine &)> &keep,
                  QJsonObject &range)
{
    // No value means that the caller is not signed in, while an empty list means that nothing
    // matched; the callers refuse only the first.
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    if (!who)
        return std::nullopt;
    const auto [start, end] = analysisPeriod(request);
    // The period goes back to the caller as the text of the reply. The customer analysis parses
    // this text again instead of working the period out a second time, so its documents and its
    // lines cover the same days.
    range = {{"start_date", start.toString("dd-MM-yyyy")}, {"end_date", end.toString("dd-MM-yyyy")}};
    QList<const SampleOrderLine *> lines;
    // The result points at elements of the list that sampleOrderLines gives, so that list has to
    // outlive the reply. It is chosen by role and group, "adminSTANDARD" for example, so accounts
    // that share both see the same orders.
    for (const SampleOrderLine &line : sampleOrderLines(who->role + who->group))
        if (line.quote == quotes && line.date >= start && line.date <= end && keep(line))
            lines.append(&line);
    return lines;
}

// Gives the index that the order lines carry as their company, or -1 for a customer who is not one
// of the generated companies.
int analysisCompanyOf(const QString &customerId)
{
    for (int i = 0; i < sampleOrderCompanies().size(); ++i)
        if (QLatin1String(sampleOrderCompanies().at(i).id) == customerId)
            return i;
    return -1;
}

// The index has to be valid, so callers test for -1 first. Quotes and orders describe the manager
// in different places, a list against plain keys, and the flag chooses between them.
QJsonObject analysisContact(int company, bool quotes)
{
    const SampleOrderCompany &c = sampleOrderCompanies().at(company);
    // E-mail domains in plain letters: "Café Net" gives "cafenet".
    QString slug = QString::fromUtf8(c.name).normalized(QString::NormalizationForm_D);
    // The decomposition has already split "é" into "e" and a separate accent, so dropping what
    // lies above 0x7f removes just the accent. Without that step the whole letter would go and
    // "Café Net" would give "cafnet".
    slug.removeIf([](QChar ch) { return ch.unicode() > 0x7f || ch == QLatin1Char(' '); });
    slug = slug.toLower();
    QJsonObject contact{{"company_name", c.name},
                        {"email1", "sales@" + slug + ".test"},
                        {"email2", "ops@" + slug + ".test; finance@" + slug + ".test"},
                        {"country", c.country}};
    // Managers are dealt out in turn, so a company keeps the same one on every call: with five
    // managers, company 7 would get index 2.
    const QString manager = sampleOrderManagers().at(company % sampleOrderManagers().size());
    const QString mail = manager.toLower().replace(' ', '.') + "@vantorix.test";
    if (quotes)
        contact.insert("ams_list", QJsonArray{QJsonObject{{"id", "AM-1"},
                                                          {"name", manager},
                                                          {"email", mail},
                                                          {"mobile", "+971 4 555 0101"},
                                                          {"whatsapp", "+971 50 555 0101"},
                                                          {"designation", "Account Manager"}}});
    else {
        // The orders reply names its one manager in the contact object itself.
        const QJsonObject own{{"id", "AM-1"},
                              {"name", manager},
                              {"email", mail},
                              {"mobile", "+971 4 555 0101"},
                              {"whatsapp", QJsonValue()},
                              {"designation", "Account Manager"}};
        // None of these keys occurs in the contact yet, so the merge overwrites nothing; the
        // company's addresses are under "email1" and "email2", the manager's under "email".
        for (auto it = own.begin(); it != own.end(); ++it)
            contact.insert(it.key(), it.value());
    }
    return contact;
}

// --- The customers' price history -----------------------------------------------------------

struct HistoryLine {
    QString modelId;
    int qty = 0;
    double unitPrice = 0;
};

// One quote or one order. Which of the two is not recorded here, so the caller has to pass it to
// the matching writer, historyQuote or historyOrder.
struct HistoryDocument {
    int number = 0;
    QDateTime at;
    QString currency;
    QString exWork;
    QList<HistoryLine> lines;
};

constexpr int kHistoryProducts = 30;
// historyHolds names quotes up to number 4 and order number 1 for the first product, so fewer than
// five quotes or two orders would drop some of its lines.
constexpr int kHistoryQuotes = 8;
constexpr int kHistoryOrders = 5;

// qHash is called without a seed and so uses its fixed default, not the random one that QHash
// takes per process; the history would otherwise change with each start. The slashes keep
// neighbouring texts apart, so "a" with "bc" differs from "ab" with "c".
size_t historyHash(const QString &account, const QString &customer, const QString &what)
{
    return qHash(account + QLatin1Char('/') + customer + QLatin1Char('/') + what);
}

// Whether the product is on the document: the first product on quotes 0, 2 and 4 and order 1
// only, every other one by its hash.
bool historyHolds(const QString &account, const QString &customer, int product, const QString &modelId, bool quote,
                  int document)
{
    if (product == 0)
        return quote ? (document == 0 || document == 2 || document == 4) : document == 1;
    // The kind and the document number are part of the text, so each document decides anew. A
    // product falls on about one quote in four and one order in five.
    const size_t h = historyHash(
        account, customer, modelId + (quote ? QStringLiteral("/q") : QStringLiteral("/o")) + QString::number(document));
    return h % (quote ? 4 : 5) == 0;
}

// Computes the documents afresh on each call, newest first. Nothing is stored: numbers, products
// and prices come from hashes, and only the dates move along with today.
QList<HistoryDocument> historyDocuments(const QString &account, const QString &customer, bool quotes)
{
    static const QStringList currencies{"USD", "AED", "INR", "RMB", "EUR"};
    static const QStringList exWorks{"Dubai", "China", "India"};
    const QStringList models = sampleCatalog().modelIds().mid(0, kHistoryProducts);
    const int count = quotes ? kHistoryQuotes : kHistoryOrders;
    const QDateTime now = QDateTime::currentDateTime();
    QList<HistoryDocument> documents;
    // An empty catalog gives no documents, which also keeps the index arithmetic below away from
    // an empty list.
    for (int d = 0; d < count && !models.isEmpty(); ++d) {
        const size_t h = historyHash(account, customer,
                                     (quotes ? QStringLiteral("quote") : QStringLiteral("order")) + QString::number(d));
        HistoryDocument document;
        // Adding d keeps two documents apart when their hashes leave the same remainder.
        document.number = int(h % 90000) + 10000 + d;
        // Documents lie 41 days apart, give or take 16, so their order never flips. With d = 2 and
        // a remainder of 5 a quote is 87 days old and an order 90. The oldest possible is 7 * 41 +
        // 16 = 303 days, still inside the default period of a year.
        document.at = QDateTime(now.date().addDays(-(d * 41 + qint64(h % 17)) - (quotes ? 0 : 3)),
                                QTime(9 + int(h % 8), int(h % 60)));
        document.currency = currencies.at(int((h / 5) % currencies.size()));
        document.exWork = exWorks.at(int((h / 3) % exWorks.size()));
        for (int p = 0; p < models.size(); ++p) {
            if (!historyHolds(account, customer, p, models.at(p), quotes, d))
                continue;
            // A hash of its own for each line gives 1 to 40 pieces at 40.00 to 939.99. For l =
            // 12345 that is 1 + 25 = 26 pieces at 40 + 645 + 0.63 = 685.63.
            const size_t l = historyHash(
                account, customer, models.at(p) + QStringLiteral("/line/") + QString::number(d) + (quotes ? "q" : "o"));
            document.lines.append(
                {models.at(p), 1 + int(l % 40), 40 + double(l % 900) + double((l / 7) % 100) / 100.0});
        }
        // No document stays empty. The index starts at 1 so that the first product keeps to its
        // fixed documents: with 30 models, d = 3 gives model 4, four pieces at 58.50.
        if (document.lines.isEmpty())
            document.lines.append({models.at(1 + d % (models.size() - 1)), 1 + d, 55.5 + d});
        documents.append(document);
    }
    return documents;
}

// Rounds to cents and writes both decimals, so 12.5 becomes "12.50". The documents carry their
// amounts as text in this form.
QString historyAmount(double value)
{
    return QString::number(std::round(value * 100) / 100.0, 'f', 2);
}

// Writes one history quote in the shape of a full quote. The total is summed from the numbers and
// rounded once at the end, not added up from the rounded texts.
QJsonObject historyQuote(const HistoryDocument &q, const QString &customerId, const QString &customerName,
                         const QString &type)
{
    QJsonArray lines;
    double total = 0;
    int quantity = 0;
    int n = 0;
    for (const HistoryLine &line : q.lines) {
        total += line.qty * line.unitPrice;
        quantity += line.qty;
        // Line ids restart at 1 in each quote, so they identify a line only together with its
        // quote.
        lines.append(QJsonObject{{"quote_product_id", QString::number(++n)},
                                 {"model_id", line.modelId},
                                 {"product_code", line.modelId.toUpper()},
                                 {"description", line.modelId.toUpper()},
                                 {"qty", QString::number(line.qty)},
                                 {"list_price", historyAmount(line.unitPrice)},
                                 {"unit_price", historyAmount(line.unitPrice)},
                                 {"discount", "0"}});
    }
    const QString when = q.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QJsonObject detail{{"quote_id", QStringLiteral("HQ-%1").arg(q.number)},
                             {"quote_no", QStringLiteral("Q-%1").arg(q.number)},
                             {"quote_type", "standard"},
                             {"exwork", q.exWork},
                             {"currency", q.currency},
                             {"quote_date", when},
                             {"price_type", "level"},
                             {"price_level", "L3"},
                             {"total_quantity", QString::number(quantity)},
                             {"status", "Open"},
                             {"total_price", historyAmount(total)},
                             {"created_at", when},
                             {"customer", QJsonObject{{"id", customerId}, {"name", customerName}, {"type", type}}},
                             {"am", QJsonObject{{"name", "Dana Admin"}, {"email", "dana@demo.vantorix.test"}}},
                             {"from_company", QJsonObject{{"id", "B-1"}}}};
    return {{"order_detail", detail}, {"product_list", lines}};
}

// The counterpart for orders. Its customer fields sit directly in the detail object, where a quote
// nests them, and the line list has another key, so the two writers cannot share a body.
QJsonObject historyOrder(const HistoryDocument &o, const QString &customerId, const QString &customerName,
                         const QString &type, const DemoIdentity &who)
{
    QJsonArray lines;
    double total = 0;
    int quantity = 0;
    int n = 0;
    for (const HistoryLine &line : o.lines) {
        total += line.qty * line.unitPrice;
        quantity += line.qty;
        // The order number is part of the line id, so "HO-12345-1" can be told from the first line
        // of another order. The pending quantity equals the ordered one, in line with the empty
        // shipment list.
        lines.append(QJsonObject{{"order_product_id", QStringLiteral("HO-%1-%2").arg(o.number).arg(++n)},
                                 {"model_id", line.modelId},
                                 {"part_code", line.modelId.toUpper()},
                                 {"order_qty", QString::number(line.qty)},
                                 {"pending_qty", QString::number(line.qty)},
                                 {"unit_price", historyAmount(line.unitPrice)},
                                 {"product_status", "Open"}});
    }
    // Only the administrator's orders belong to company "1"; every other role gets partner "2001".
    const bool admin = who.role == QLatin1String("admin");
    const QString when = o.at.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QJsonObject detail{{"order_id", QStringLiteral("HO-%1").arg(o.number)},
                             {"order_no", QStringLiteral("PO-%1").arg(o.number)},
                             {"order_date", o.at.date().toString(QStringLiteral("yyyy-MM-dd"))},
                             {"payment_status", "Pending"},
                             {"partner_id", admin ? "1" : "2001"},
                             {"partner_type", admin ? "Admin" : "Partner"},
                             {"customer_id", customerId},
                             {"custom_type", type},
                             {"ex_work", o.exWork},
                             {"currency", o.currency},
                             {"order_by", "7"},
                             {"vat", "5"},
                             {"grand_total", historyAmount(total)},
                             {"total_quantity", QString::number(quantity)},
                             {"order_status", "Open"},
                             {"created_at", when},
                             {"company_name", customerName}};
    return {{"order_detail", detail}, {"order_product_list", lines}, {"order_shipment_list", QJsonArray()}};
}

// The lines of a saved order as the analysis counts them: its figures as saved, under its
// customer and manager; lines of a product outside the sample products count in the total only.
QList<SampleOrderLine> analysisSavedLines(const SampleSavedOrder &order, int company)
{
    QList<SampleOrderLine> lines;
    for (const QJsonValue &v : order.document.value("order_product_list").toArray()) {
        const QJsonObject line = v.toObject();
        // The figures are saved as text, and text that is no number converts to 0, so such a line
        // adds nothing.
        const double qty = line.value("order_qty").toString().toDouble();
        const double price = line.value("unit_price").toString().toDouble();
        // indexOf gives -1 for an unknown part code. The caller must keep such a line away from
        // the dimensions, where the product is used as an index.
        const int product = int(sampleOrderProducts().indexOf(line.value("part_code").toString()));
        // A text such as "inf" or a product of two huge figures gives a value that is not finite,
        // and one of those would spoil the whole total, so it counts as 0. The last value marks
        // the line as an order, not a quote.
        lines.append({order.day, order.number, product, company, order.manager,
                      std::isfinite(qty * price) ? qty * price : 0.0, std::isfinite(qty) ? qty : 0.0, false});
    }
    return lines;
}

// Serves both customer endpoints. Saved orders are gathered first, then the generated lines that
// they do not replace, and last the documents in the order the reply lists them.
LoopbackResponse customerAnalysis(const LoopbackRequest &request, bool quotes)
{
    const QString customerId = request.fields.value("customer_id");
    const int company = analysisCompanyOf(customerId);
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    // The customer's orders saved through the order matrix stand in for their generated lines.
    QList<SampleSavedOrder> saved;
    QSet<int> replaced;
    if (!quotes && who)
        for (const SampleSavedOrder &order : sampleSavedOrders(who->role + who->group)) {
            // Every saved order is noted, not just this customer's: one that was moved to another
            // customer must no longer count through its generated lines here.
            replaced.insert(order.number);
            if (order.customerId == customerId && !customerId.isEmpty())
                saved.append(order);
        }
    QJsonObject range;
    // Runs after the loop above because the test reads the numbers collected there. An unknown
    // customer has company -1, which matches no generated line, so the selection is empty but
    // still valid.
    const auto lines = analysisSelection(
        request, quotes,
        [company, &replaced](const SampleOrderLine &l) { return l.company == company && !replaced.contains(l.order); },
        range);
    // The sign-in is checked before the customer, so a caller without a session is told so
    // whatever else is wrong. From here on both values may be dereferenced.
    if (!lines || !who)
        return SampleBackend::refuse(QStringLiteral("Please sign in again"));
    if (customerId.isEmpty())
        return SampleBackend::refuse(QStringLiteral("No such customer"));
    // The period's documents of the customer's price history; customers outside the generated
    // companies have that history alone.
    const QDate start = QDate::fromString(range.value("start_date").toString(), "dd-MM-yyyy");
    const QDate end = QDate::fromString(range.value("end_date").toString(), "dd-MM-yyyy");
    const QString name = company >= 0 ? QString::fromUtf8(sampleOrderCompanies().at(company).name) : customerId;
    const QString type = request.fields.value("customer_type", QStringLiteral("Customer"));
    const QString account = who->role + who->group;
    QJsonArray documents;
    // The whole history is made and then cut to the period, so a document looks the same whichever
    // period is asked for.
    for (const HistoryDocument &document : historyDocuments(account, customerId, quotes)) {
        if (document.at.date() < start || document.at.date() > end)
            continue;
        documents.append(quotes ? historyQuote(document, customerId, name, type)
                                : historyOrder(document, customerId, name, type, *who));
    }
    // The total covers the generated and the saved lines. The history documents are listed in the
    // reply but count neither here nor in the dimensions.
    double total = 0;
    for (const SampleOrderLine *line : *lines)
        total += line->value;
    // Saved orders of the period come first, newest first, and count at their saved figures.
    std::sort(saved.begin(), saved.end(),
              [](const SampleSavedOrder &a, const SampleSavedOrder &b) { return a.day > b.day; });
    QList<SampleOrderLine> savedLines;
    QJsonArray savedDocuments;
    for (const SampleSavedOrder &order : std::as_const(saved)) {
        if (order.day < start || order.day > end)
            continue;
        savedDocuments.append(order.document);
        savedLines.append(analysisSavedLines(order, company));
    }
    // The next loop stores addresses of elements of savedLines, so that list has to be complete by
    // now; a later append could move its elements. An unknown customer gets no dimension lines at
    // all.
    QList<const SampleOrderLine *> dimensionLines = company >= 0 ? *lines : QList<const SampleOrderLine *>();
    for (const SampleOrderLine &line : std::as_const(savedLines)) {
        // Each saved line counts in the total, before the test that may keep it out of the
        // dimensions.
        total += line.value;
        if (company >= 0 && line.product >= 0)
            dimensionLines.append(&line);
    }
    // Then the customer's other orders of the order matrix (their lines are in the totals
    // already), so that whatever the panel changes on them, the matrix holds too.
    if (!quotes) {
        QList<SampleSavedOrder> book = sampleCustomerBookOrders(request, customerId);
        std::sort(book.begin(), book.end(),
                  [](const SampleSavedOrder &a, const SampleSavedOrder &b) { return a.day > b.day; });
        for (const SampleSavedOrder &order : std::as_const(book))
            if (order.day >= start && order.day <= end)
                savedDocuments.append(order.document);
    }
    // The history goes last, so the list runs from saved orders through those of the matrix to the
    // history, each group newest first where it is sorted above.
    for (const QJsonValue &document : std::as_const(documents))
        savedDocuments.append(document);
    documents = savedDocuments;
    QJsonObject body{{"date_range", range},
                     {"contact", company >= 0 ? analysisContact(company, quotes) : QJsonObject{{"company_name", name}}},
                     {"analysis", analysisDimensions(dimensionLines, false)}};
    body.insert(quotes ? "quotes" : "orders", documents);
    // Sent as a number rounded to cents, unlike the amounts inside the documents, which are text.
    body.insert(quotes ? "quotes_total" : "orders_total", std::round(total * 100) / 100.0);
    return analysisReply(body);
}

LoopbackResponse customerOrdersAnalysis(SampleBackend &, const LoopbackRequest &request)
{
    return customerAnalysis(request, false);
}

LoopbackResponse customerQuotesAnalysis(SampleBackend &, const LoopbackRequest &request)
{
    return customerAnalysis(request, true);
}

// Analyses the orders of one subject, named by its type and id. Only generated lines are used, so
// each has a product, company and manager index that the lookups below can rely on.
LoopbackResponse otherTabAnalysis(SampleBackend &, const LoopbackRequest &request)
{
    const QString id = request.fields.value("id");
    const QString type = request.fields.value("type");
    // A CRM lead ("L-1001" and on) stands for one of the sample companies, in turn.
    int leadCompany = -1;
    // "L-1001" stands for company 0 and "L-1002" for company 1, starting over after the last. A
    // number below 1001, or none, leaves the id to be compared as an ordinary company id.
    if (type == QLatin1String("company") && id.startsWith(QLatin1String("L-")) && id.mid(2).toInt() >= 1001)
        leadCompany = int((id.mid(2).toInt() - 1001) % sampleOrderCompanies().size());
    // The lead is tested first because its type is "company" as well, and its own id would be
    // compared with the company ids. An unknown type keeps no line, so it gives an empty analysis
    // with a total of 0 and not a refusal.
    const auto keep = [id, type, leadCompany](const SampleOrderLine &l) {
        if (leadCompany >= 0)
            return l.company == leadCompany;
        const SampleOrderCompany &c = sampleOrderCompanies().at(l.company);
        if (type == QLatin1String("product"))
            return sampleOrderProducts().at(l.product) == id;
        if (type == QLatin1String("country"))
            return QLatin1String(c.country) == id;
        if (type == QLatin1String("company"))
            return QLatin1String(c.id) == id;
        if (type == QLatin1String("am"))
            return sampleOrderManagers().at(l.manager) == id;
        if (type == QLatin1String("continent"))
            return QLatin1String(c.continent) == id;
        return false;
    };
    QJsonObject range;
    const auto lines = analysisSelection(request, false, keep, range);
    if (!lines)
        return SampleBackend::refuse(QStringLiteral("Please sign in again"));
    double total = 0;
    for (const SampleOrderLine *line : *lines)
        total += line->value;
    // A company's analysis passes false to analysisDimensions, as the customer analysis does; the
    // other subjects pass true.
    return analysisReply({{"date_range", range},
                          {"grand_total", std::round(total * 100) / 100.0},
                          {"analysis", analysisDimensions(*lines, type != QLatin1String("company"))}});
}

// Returns no value for any other path, which marks the request as not meant for this handler. The
// switch then stays as set for all accounts and all three endpoints until the opposite action
// arrives.
std::optional<LoopbackResponse> analysisControl(SampleBackend &, const LoopbackRequest &request)
{
    if (request.path != QLatin1String("/sample-control/analysis"))
        return std::nullopt;
    const QString action = request.fields.value("action");
    if (action == QLatin1String("malformed"))
        analysisMalformed() = true;
    else if (action == QLatin1String("heal"))
        analysisMalformed() = false;
    else
        return SampleBackend::refuse(QStringLiteral("Unknown action"));
    // Echoes the action, so the caller can see which one took effect; an unknown action is refused
    // above and leaves the switch alone.
    return SampleBackend::ok(QJsonValue(action));
}

} // namespace

SAMPLE_BACKEND_HANDLER("CUSTOMER_ORDERS_ANALYSIS_API_URL", customerOrdersAnalysis);
SAMPLE_BACKEND_HANDLER("CUSTOMER_QUOTES_ANALYSIS_API_URL", customerQuotesAnalysis);
SAMPLE_BACKEND_HANDLER("ORDER_OTHER_TAB_ANALYSIS_LIST_API_URL", otherTabAnalysis);
// Registered without an endpoint key, since the handler compares the request path itself.
SAMPLE_BACKEND_PATH_HANDLER(analysisControl);
