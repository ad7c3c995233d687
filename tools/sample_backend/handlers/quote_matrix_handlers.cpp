// The quote matrix of the sample back-end: saved quotes seeded deterministically over the two
// years up to 15 Dec 2026 for each demo account with quote access (the administrator, the partner
// and the partner's team member), every status, currency and ex-works, the quote tool's demo
// customers and lines of the generated catalog. The tab call lists them scoped by role (the
// administrator sees all, a partner its own and its team's, a team user its own) between the
// inclusive date bounds, or their totals per product, company, country and account manager;
// details, status changes and deletions work on the same quotes in memory.
//   POST /sample-control/quote-matrix  action=fail|heal  (every call here refused while failing)
#include "sample_backend.h"
#include "sample_catalog.h"
#include "catalog_generator.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>

namespace {

// Answers the quote matrix calls from one in-memory map that is filled on its first use and lives
// as long as the process. The tab, details, status and delete handlers begin with the same refusal
// check, take the caller's id from the session header and apply one visibility rule before they
// show or change a quote. Status changes and deletions alter the shared map, so later tab and
// details calls see them. The flag returned here is the other shared state: the control handler
// sets it and the refusal check reads it.
bool &quoteMatrixFailing()
{
    static bool on = false;
    return on;
}

// One product line of a quote; listPrice is the price before the line's discount and unitPrice the
// price after it.
struct SeededQuoteLine {
    QString modelId;
    QString productCode;
    int qty = 0;
    double unitPrice = 0;
    double listPrice = 0;
};

// One stored quote. detail is already in the shape the replies send, with its numbers as strings;
// customer and am stay apart because the tab sends them beside the detail, while the details call
// merges them into it.
struct SeededQuote {
    QJsonObject detail;
    QJsonObject customer;
    QJsonObject am;
    QString partnerId;
    QString createdBy;
    // The same day as quote_date in detail, kept as a QDate so the date bounds compare without
    // parsing text.
    QDate day;
    QList<SeededQuoteLine> lines;
};

struct SeedMaker {
    const char *userId;
    const char *partnerId;
    const char *name;
    const char *email;
};

const QList<SeedMaker> &seedMakers()
{
    // The order fixes the numbering: by default user 100 gets QM-1 to QM-2200, 200 the next 2,200
    // and 201 the last. A maker added anywhere but the end would shift the ids and seeds of those
    // after it. The shared partner id 2001 is what lets user 200 see the quotes of 201.
    static const QList<SeedMaker> makers{{"100", "1", "Dana Admin", "dana@demo.vantorix.test"},
                                         {"200", "2001", "Pat Partner", "pat@demo.vantorix.test"},
                                         {"201", "2001", "Toni Team", "toni@demo.vantorix.test"}};
    return makers;
}

QJsonObject seedCustomer(int i)
{
    struct C {
        const char *id, *type, *name, *country;
    };
    static const C list[] = {{"C-101", "customer", "Mumbai Networks Pvt Ltd", "India"},
                             {"C-102", "customer", "Delhi Systems", "India"},
                             {"C-103", "customer", "Shenzhen Link Co", "China"},
                             {"C-104", "customer", "Pune Telecom", "India"},
                             {"C-105", "customer", "Berlin Netz GmbH", "Germany"},
                             {"P-201", "reseller", "Gulf Resellers LLC", "United Arab Emirates"},
                             {"P-202", "distributor", "Nairobi Distribution", "Kenya"}};
    // Needs i of zero or more, which the seeds always are; seed 13 gives 13 % 7 = 6, the entry
    // P-202.
    const C &c = list[i % 7];
    return {{"id", c.id},
            {"name", c.name},
            {"type", c.type},
            {"am", QJsonObject{{"id", "100"},
                               {"name", "Dana Admin"},
                               {"email", "dana@demo.vantorix.test"},
                               {"whatsapp", "+971500000100"},
                               {"mobile", "+971500000100"}}}};
}

// The quotes each maker made over two years: 2,200 by default, the number VTX_SAMPLE_QUOTE_COUNT
// gives instead (the tests take a few hundred).
int seededQuotesPerMaker()
{
    // ok stays false when the variable is unset or not an integer; that case, zero and negative
    // numbers all fall back to the default.
    bool ok = false;
    const int given = qEnvironmentVariableIntValue("VTX_SAMPLE_QUOTE_COUNT", &ok);
    return ok && given > 0 ? given : 2200;
}

// Every seeded quote by id, in making order.
QMap<QString, SeededQuote> &seededQuotes()
{
    static QMap<QString, SeededQuote> quotes;
    // A flag of its own rather than a test for an empty map, so that deleting every quote doesn't
    // bring the seeded ones back.
    static bool seeded = false;
    if (seeded)
        return quotes;
    seeded = true;
    const QStringList statuses{"Open", "Review", "Lost", "Won", "Expired"};
    const QStringList currencies{"USD", "AED", "INR", "RMB"};
    const QStringList exworks{"Dubai", "China", "India"};
    const QStringList models = sampleCatalog().modelIds();
    const QDate last(2026, 12, 15);
    const int perMaker = seededQuotesPerMaker();
    int n = 0;
    for (const SeedMaker &maker : seedMakers()) {
        for (int i = 0; i < perMaker; ++i, ++n) {
            // Everything that varies below comes from this number, so the same count and catalog
            // give the same quotes on each start. The first quote has n = 0 and seed 13, the
            // second 7932. The product is int arithmetic, which holds for n up to 271,181; the
            // default count stops at 6,599.
            const int seed = (n * 7919 + 13) % 1000003;
            // The remainder is 0 to 729, so days run from 2024-12-16 to 2026-12-15. Seed 13 with i
            // = 0 goes back 13 days, to 2026-12-02. The cast to qint64 keeps a large i from
            // overflowing.
            const QDate day = last.addDays(-((qint64(i) * 1009 + seed) % 730));
            const QTime time((seed / 7) % 24, (seed / 3) % 60, seed % 60);
            SeededQuote q;
            q.partnerId = QString::fromLatin1(maker.partnerId);
            q.createdBy = QString::fromLatin1(maker.userId);
            q.day = day;
            const int lineCount = 1 + seed % 4;
            double total = 0;
            int quantity = 0;
            // One to four lines a quote. The check for an empty catalog prevents a modulo by zero
            // below; such quotes have no lines and a total of 0.00.
            for (int l = 0; l < lineCount && !models.isEmpty(); ++l) {
                SeededQuoteLine line;
                line.modelId = models.at((seed + l * 31) % models.size());
                line.productCode = line.modelId.toUpper();
                line.qty = 1 + (seed + l) % 25;
                line.listPrice = 50 + (seed + l * 17) % 900;
                // Every second line is sold at 10% off. Seed 13 makes two lines: 14 pieces at 63,
                // then 15 at 72 from a list price of 80, so the quote totals 882 + 1080 = 1962.00
                // for 29 pieces.
                line.unitPrice = line.listPrice * (l % 2 ? 0.9 : 1.0);
                total += line.unitPrice * line.qty;
                quantity += line.qty;
                q.lines.append(line);
            }
            const QString id = QStringLiteral("QM-%1").arg(n + 1);
            const QString when = QDateTime(day, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            q.customer = seedCustomer(seed);
            q.am = {{"name", maker.name}, {"email", maker.email}, {"whatsapp", ""}, {"mobile", ""}};
            // Totals are written as text and the tab call parses them back. For seed 13 the status
            // is 13 % 5 = 3, Won, the currency (13 / 5) % 4 = 2, INR, and the ex-works 13 % 3 = 1,
            // China.
            q.detail = {{"quote_id", id},
                        {"quote_no", QStringLiteral("Q-%1").arg(50001 + n)},
                        {"quote_type", seed % 3 ? "standard" : "basic"},
                        {"exwork", exworks.at(seed % 3)},
                        {"currency", currencies.at((seed / 5) % 4)},
                        {"country", q.customer.value("id").toString().startsWith('P') ? "Kenya" : "India"},
                        {"quote_date", when},
                        {"price_type", seed % 2 ? "level" : "volume"},
                        {"price_level", "L3"},
                        {"discount_title", seed % 5 ? "Special Discount" : "Loyalty Discount"},
                        {"company_discount", seed % 4 ? "0" : "25"},
                        {"tax_amount", seed % 3 ? "0" : "5"},
                        {"tax_type", seed % 3 ? "VAT" : "GST"},
                        {"shipment", QString::number(seed % 6 * 10)},
                        {"total_quantity", QString::number(quantity)},
                        {"status", statuses.at(seed % 5)},
                        {"total_price", QString::number(total, 'f', 2)},
                        {"local_currency", "0"},
                        {"created_at", when},
                        {"created_by", q.createdBy},
                        {"email1", "buyer@customer.test"},
                        {"email2", "ops@customer.test;finance@customer.test"}};
            // The map sorts its keys as text, so iteration goes QM-1, QM-10, QM-100 and reaches
            // QM-2 much later; the tab list comes out in that order.
            quotes.insert(id, q);
        }
    }
    return quotes;
}

LoopbackResponse quoteMatrixReply(const QJsonObject &object)
{
    return LoopbackResponse::json(QJsonDocument(object).toJson(QJsonDocument::Compact));
}

// Returns the refusal to send, or nothing when the handler may go on. The failing flag is tested
// first, so its message also reaches requests without a session.
std::optional<LoopbackResponse> quoteMatrixRefused(const LoopbackRequest &request)
{
    if (quoteMatrixFailing())
        return SampleBackend::refuse(QStringLiteral("The sample back-end was told to fail"));
    if (request.header("authorization").isEmpty())
        return SampleBackend::refuse(QStringLiteral("Session expired"));
    return std::nullopt;
}

// The caller's user id from its session token ("token demo-session-<user id>").
QString quoteMatrixCaller(const LoopbackRequest &request)
{
    const QString header = QString::fromUtf8(request.header("authorization"));
    // The id is whatever follows the last dash: "token demo-session-200" gives 200. Without a dash
    // the result is empty, which matches no maker, so that caller sees no quotes.
    const qsizetype at = header.lastIndexOf(QLatin1Char('-'));
    return at < 0 ? QString() : header.mid(at + 1);
}

// With the default count and nothing deleted, user 100 sees 6,600 quotes, 200 sees 4,400 and 201
// sees 2,200. An unknown id falls to the last rule and matches none.
bool quoteVisibleTo(const SeededQuote &q, const QString &caller)
{
    if (caller == QLatin1String("100"))
        return true;
    if (caller == QLatin1String("200"))
        return q.partnerId == QLatin1String("2001");
    return q.createdBy == caller;
}

struct QuoteMatrixTotals {
    int freq = 0;
    int qty = 0;
    double price = 0;
};

void addTotals(QMap<QString, QuoteMatrixTotals> &rows, const QString &key, int qty, double price)
{
    // A key seen for the first time gets a row of zeros from operator[]. freq counts calls, so it
    // means quote lines on the product tab and whole quotes on the others.
    QuoteMatrixTotals &row = rows[key];
    row.freq += 1;
    row.qty += qty;
    row.price += price;
}

LoopbackResponse quoteMatrixTab(SampleBackend &, const LoopbackRequest &request)
{
    if (auto no = quoteMatrixRefused(request))
        return *no;
    const QString tab = request.fields.value("tab");
    const QString caller = quoteMatrixCaller(request);
    // A missing or unreadable date gives an invalid QDate, which the loop treats as no bound on
    // that side.
    const QDate from = QDate::fromString(request.fields.value("startDate"), Qt::ISODate);
    const QDate to = QDate::fromString(request.fields.value("endDate"), Qt::ISODate);
    QJsonArray list;
    QMap<QString, QuoteMatrixTotals> totals;
    for (const SeededQuote &q : seededQuotes()) {
        if (!quoteVisibleTo(q, caller) || (from.isValid() && q.day < from) || (to.isValid() && q.day > to))
            continue;
        const double price = q.detail.value("total_price").toString().toDouble();
        const int qty = q.detail.value("total_quantity").toString().toInt();
        // Products are summed line by line, the other totals once a quote. The seed 13 quote adds
        // 14 and 15 pieces under its product codes, but a single 29 pieces and 1962.00 under its
        // company. A tab name not listed here gets the plain quote list.
        if (tab == QLatin1String("product")) {
            for (const SeededQuoteLine &line : q.lines)
                addTotals(totals, line.productCode, line.qty, line.unitPrice * line.qty);
        } else if (tab == QLatin1String("company")) {
            addTotals(totals, q.customer.value("name").toString(), qty, price);
        } else if (tab == QLatin1String("country")) {
            addTotals(totals, q.detail.value("country").toString(), qty, price);
        } else if (tab == QLatin1String("am")) {
            addTotals(totals, q.am.value("name").toString(), qty, price);
        } else {
            list.append(QJsonObject{{"quote_detail", q.detail},
                                    {"customer", q.customer},
                                    {"am", q.am},
                                    {"from_company", QJsonObject{{"id", "B-1"}, {"name", "Vantorix Dubai"}}}});
        }
    }
    // These names must match the branches in the loop: a new totals tab needs a branch there, a
    // place in this condition and a field name below.
    if (tab == QLatin1String("product") || tab == QLatin1String("company") || tab == QLatin1String("country")
        || tab == QLatin1String("am")) {
        const QString field = tab == QLatin1String("product")   ? QStringLiteral("product_code")
                              : tab == QLatin1String("company") ? QStringLiteral("company_name")
                              : tab == QLatin1String("country") ? QStringLiteral("country")
                                                                : QStringLiteral("am_name");
        QJsonArray rows;
        for (auto it = totals.cbegin(); it != totals.cend(); ++it)
            rows.append(QJsonObject{{field, it.key()},
                                    {"freq_cnt", QString::number(it->freq)},
                                    {"total_qty", QString::number(it->qty)},
                                    {"total_price", QString::number(it->price, 'f', 2)}});
        // The list's key is built from the tab name, for example am_quote_list, while the plain
        // list is always quote_list.
        return quoteMatrixReply({{"status", "1"}, {tab + "_quote_list", rows}});
    }
    return quoteMatrixReply({{"status", "1"}, {"quote_list", list}});
}

// Scans the quotes, since the map is keyed by quote_id (QM-1) and this looks for quote_no
// (Q-50001). The pointer leads into the map and is valid until that quote is removed; null means
// no match.
const SeededQuote *seededQuoteByNumber(const QString &number)
{
    for (const SeededQuote &q : seededQuotes())
        if (q.detail.value("quote_no").toString() == number)
            return &q;
    return nullptr;
}

LoopbackResponse quoteMatrixDetails(SampleBackend &, const LoopbackRequest &request)
{
    if (auto no = quoteMatrixRefused(request))
        return *no;
    const SeededQuote *q = seededQuoteByNumber(request.fields.value("quote_no"));
    // A missing quote and one the caller may not see get the same answer, here and in the status
    // and delete calls.
    if (!q || !quoteVisibleTo(*q, quoteMatrixCaller(request)))
        return SampleBackend::refuse(QStringLiteral("Quote not found"));
    // Works on a copy, so the merged customer, manager and company don't end up in the stored
    // detail that the tab sends.
    QJsonObject detail = q->detail;
    detail.insert("customer", q->customer);
    detail.insert("am", q->am);
    detail.insert("from_company", QJsonObject{{"id", "B-1"}, {"name", "Vantorix Dubai"}});
    QJsonArray lines;
    int n = 0;
    // Line ids are positions from 1, unique only within their quote. The discount is worked back
    // from the two prices: 72 against 80 gives 10.00. List prices start at 50, so the division
    // never meets zero.
    for (const SeededQuoteLine &line : q->lines)
        lines.append(QJsonObject{{"quote_product_id", QString::number(++n)},
                                 {"model_id", line.modelId},
                                 {"product_code", line.productCode},
                                 {"description", line.productCode},
                                 {"qty", QString::number(line.qty)},
                                 {"list_price", QString::number(line.listPrice, 'f', 2)},
                                 {"unit_price", QString::number(line.unitPrice, 'f', 2)},
                                 {"discount", QString::number(100 - line.unitPrice / line.listPrice * 100, 'f', 2)}});
    return quoteMatrixReply({{"status", "1"}, {"order_detail", detail}, {"product_list", lines}});
}

LoopbackResponse quoteMatrixStatus(SampleBackend &, const LoopbackRequest &request)
{
    if (auto no = quoteMatrixRefused(request))
        return *no;
    auto &quotes = seededQuotes();
    const QString id = request.fields.value("quote_id");
    const QString status = request.fields.value("status");
    // contains must come first, because operator[] on an unknown id would insert an empty quote
    // into the map.
    if (!quotes.contains(id) || !quoteVisibleTo(quotes[id], quoteMatrixCaller(request)))
        return SampleBackend::refuse(QStringLiteral("Quote not found"));
    // The match is exact and case-sensitive, so "open" is refused. The names are the same five the
    // seeding uses; a new status belongs in both lists.
    if (!QStringList({"Open", "Review", "Lost", "Won", "Expired"}).contains(status))
        return SampleBackend::refuse(QStringLiteral("Unknown status"));
    quotes[id].detail.insert("status", status);
    return quoteMatrixReply({{"status", "1"}, {"message", "Status updated"}});
}

LoopbackResponse quoteMatrixDelete(SampleBackend &, const LoopbackRequest &request)
{
    if (auto no = quoteMatrixRefused(request))
        return *no;
    auto &quotes = seededQuotes();
    const QString id = request.fields.value("quote_id");
    if (!quotes.contains(id) || !quoteVisibleTo(quotes[id], quoteMatrixCaller(request)))
        return SampleBackend::refuse(QStringLiteral("Quote not found"));
    // The quote stays gone until the process restarts, when seeding makes it again under the same
    // id.
    quotes.remove(id);
    return quoteMatrixReply({{"status", "1"}, {"message", "Quote deleted"}});
}

// An empty result means the path isn't this handler's. It doesn't go through the refusal check, so
// heal still works while the other calls are failing.
std::optional<LoopbackResponse> quoteMatrixControl(SampleBackend &, const LoopbackRequest &request)
{
    if (request.path != QLatin1String("/sample-control/quote-matrix"))
        return std::nullopt;
    const QString action = request.fields.value("action");
    if (action == QLatin1String("fail"))
        quoteMatrixFailing() = true;
    else if (action == QLatin1String("heal"))
        quoteMatrixFailing() = false;
    else
        return SampleBackend::refuse(QStringLiteral("Unknown action"));
    return SampleBackend::ok(QJsonValue(action));
}

} // namespace

SAMPLE_BACKEND_HANDLER("QUOTE_MATRIX_TAB_API_URL", quoteMatrixTab);
SAMPLE_BACKEND_HANDLER("QUOTE_MATRIX_QUOTE_DETAILS_API_URL", quoteMatrixDetails);
SAMPLE_BACKEND_HANDLER("QUOTE_MATRIX_QUOTE_STATUS_UPDATE_API_URL", quoteMatrixStatus);
SAMPLE_BACKEND_HANDLER("QUOTE_MATRIX_DELETE_QUOTE_API_URL", quoteMatrixDelete);
// Registered without a URL name, unlike the four above, as the function compares the request path
// itself.
SAMPLE_BACKEND_PATH_HANDLER(quoteMatrixControl);
