// The three analysis endpoints over two years of generated orders and quotes per demo account
// (about 50,000 order lines each), aggregated per request by product, country, company,
// account manager and continent over a timeline or a date range.
//   POST /sample-control/analysis  action=malformed|heal  (replies of a wrong shape while on)
#include "analysis_aggregation.h"
#include "demo_accounts.h"
#include "sample_backend.h"
#include "sample_orders.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

bool &analysisMalformed()
{
    static bool on = false;
    return on;
}

// The period asked for: a timeline, else a range ("dd-MM-yyyy", both ends inclusive), else the
// last year.
QPair<QDate, QDate> analysisPeriod(const LoopbackRequest &request)
{
    const QDate today = QDate::currentDate();
    const QString timeline = request.fields.value(QStringLiteral("timeline"));
    const QDate start = QDate::fromString(request.fields.value(QStringLiteral("startDate")), QStringLiteral("dd-MM-yyyy"));
    const QDate end = QDate::fromString(request.fields.value(QStringLiteral("endDate")), QStringLiteral("dd-MM-yyyy"));
    if (timeline == QLatin1String("YTD"))
        return {QDate(today.year(), 1, 1), today};
    if (timeline.size() == 2 && timeline.endsWith(QLatin1Char('M')))
        return {today.addMonths(-timeline.left(1).toInt()), today};
    if (timeline.size() == 2 && timeline.endsWith(QLatin1Char('Y')))
        return {today.addYears(-timeline.left(1).toInt()), today};
    if (timeline.size() == 2 && timeline.startsWith(QLatin1Char('Q'))) {
        const int quarter = timeline.right(1).toInt();
        const QDate first(today.year(), 3 * (quarter - 1) + 1, 1);
        return {first, first.addMonths(3).addDays(-1)};
    }
    if (start.isValid() && end.isValid())
        return {start, end};
    return {today.addYears(-1), today};
}


LoopbackResponse analysisReply(QJsonObject body)
{
    body.insert("status", "1");
    body.insert("message", "Success");
    if (analysisMalformed())
        body.insert("analysis", "not a list");
    return LoopbackResponse::json(QJsonDocument(body).toJson(QJsonDocument::Compact));
}

// The lines of the period that the subject test keeps; none when the caller is not signed in.
std::optional<QList<const SampleOrderLine *>> analysisSelection(const LoopbackRequest &request, bool quotes,
                                                                   const std::function<bool(const SampleOrderLine &)> &keep,
                                                                   QJsonObject &range)
{
    const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization"));
    if (!who)
        return std::nullopt;
    const auto [start, end] = analysisPeriod(request);
    range = {{"start_date", start.toString("dd-MM-yyyy")}, {"end_date", end.toString("dd-MM-yyyy")}};
    QList<const SampleOrderLine *> lines;
    for (const SampleOrderLine &line : sampleOrderLines(who->role + who->group))
        if (line.quote == quotes && line.date >= start && line.date <= end && keep(line))
            lines.append(&line);
    return lines;
}

int analysisCompanyOf(const QString &customerId)
{
    for (int i = 0; i < sampleOrderCompanies().size(); ++i)
        if (QLatin1String(sampleOrderCompanies().at(i).id) == customerId)
            return i;
    return -1;
}

QJsonObject analysisContact(int company, bool quotes)
{
    const SampleOrderCompany &c = sampleOrderCompanies().at(company);
    const QString slug = QString::fromLatin1(c.name).toLower().remove(' ');
    QJsonObject contact{{"company_name", c.name}, {"email1", "sales@" + slug + ".test"},
                        {"email2", "ops@" + slug + ".test; finance@" + slug + ".test"}, {"country", c.country}};
    const QString manager = sampleOrderManagers().at(company % sampleOrderManagers().size());
    const QString mail = manager.toLower().replace(' ', '.') + "@vantorix.test";
    if (quotes)
        contact.insert("ams_list", QJsonArray{QJsonObject{{"id", "AM-1"}, {"name", manager}, {"email", mail}, {"mobile", "+971 4 555 0101"},
                                                          {"whatsapp", "+971 50 555 0101"}, {"designation", "Account Manager"}}});
    else {
        // The orders reply names its one manager in the contact object itself.
        const QJsonObject own{{"id", "AM-1"}, {"name", manager}, {"email", mail}, {"mobile", "+971 4 555 0101"},
                              {"whatsapp", QJsonValue()}, {"designation", "Account Manager"}};
        for (auto it = own.begin(); it != own.end(); ++it)
            contact.insert(it.key(), it.value());
    }
    return contact;
}

LoopbackResponse customerAnalysis(const LoopbackRequest &request, bool quotes)
{
    const int company = analysisCompanyOf(request.fields.value("customer_id"));
    QJsonObject range;
    const auto lines = analysisSelection(request, quotes, [company](const SampleOrderLine &l) { return l.company == company; }, range);
    if (!lines)
        return SampleBackend::refuse(QStringLiteral("Please sign in again"));
    if (company < 0)
        return SampleBackend::refuse(QStringLiteral("No such customer"));
    QJsonArray documents;
    QSet<int> seen;
    double total = 0;
    for (const SampleOrderLine *line : *lines) {
        total += line->value;
        if (seen.contains(line->order) || documents.size() >= 50)
            continue;
        seen.insert(line->order);
        QJsonObject detail{{"order_id", QString::number(line->order)}, {"order_no", QString("SO-%1").arg(line->order, 6, 10, QChar('0'))},
                           {"order_date", line->date.toString("yyyy-MM-dd")}, {"company_name", sampleOrderCompanies().at(company).name}};
        // What the order matrix did to the order (a shipment, a cancel) shows here too.
        if (const std::optional<DemoIdentity> who = demoIdentityForToken(request.header("authorization")); who && !quotes)
            if (const std::optional<QString> status = sampleOrderBookStatus(who->role + who->group, QString::number(line->order)))
                detail.insert("order_status", *status);
        documents.append(quotes ? QJsonObject{{"order_detail", detail}, {"product_list", QJsonArray()}} : QJsonObject{{"order_detail", detail}});
    }
    QJsonObject body{{"date_range", range}, {"contact", analysisContact(company, quotes)},
                     {"analysis", analysisDimensions(*lines, false)}};
    body.insert(quotes ? "quotes" : "orders", documents);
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

LoopbackResponse otherTabAnalysis(SampleBackend &, const LoopbackRequest &request)
{
    const QString id = request.fields.value("id");
    const QString type = request.fields.value("type");
    const auto keep = [id, type](const SampleOrderLine &l) {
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
    return analysisReply({{"date_range", range}, {"grand_total", std::round(total * 100) / 100.0},
                          {"analysis", analysisDimensions(*lines, type != QLatin1String("company"))}});
}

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
    return SampleBackend::ok(QJsonValue(action));
}

} // namespace

SAMPLE_BACKEND_HANDLER("CUSTOMER_ORDERS_ANALYSIS_API_URL", customerOrdersAnalysis);
SAMPLE_BACKEND_HANDLER("CUSTOMER_QUOTES_ANALYSIS_API_URL", customerQuotesAnalysis);
SAMPLE_BACKEND_HANDLER("ORDER_OTHER_TAB_ANALYSIS_LIST_API_URL", otherTabAnalysis);
SAMPLE_BACKEND_PATH_HANDLER(analysisControl);
