/*
 * Reads one customer's quotes analysis: the shared date range, contact and analysis graphs, and
 * the quotes as checked but still raw JSON parts. The quote record itself is built elsewhere from
 * those parts. A malformed quote fails the whole reply.
 */
#include "customer_quotes_detail_analysis_model.h"

#include "data/models/remote/customer_analysis/analysis_reply_fields.h"
#include "data/models/remote/reply_reader.h"

namespace {

CustomerAnalysisQuoteSource analysisQuoteSource(const QJsonObject &element)
{
    CustomerAnalysisQuoteSource quote;
    // Errors name "quotes" as the record, since an element has no name of its own.
    quote.detail = ReplyReader::requiredObject(element, QStringLiteral("order_detail"), "quotes");
    // The three parties sit inside order_detail, whereas product_list stands beside it on the
    // element.
    quote.am = ReplyReader::objectOrNone(quote.detail, QStringLiteral("am"));
    quote.customer = ReplyReader::objectOrNone(quote.detail, QStringLiteral("customer"));
    quote.fromCompany = ReplyReader::objectOrNone(quote.detail, QStringLiteral("from_company"));
    quote.products = ReplyReader::listOrNone(element, QStringLiteral("product_list"), "quotes");
    return quote;
}

} // namespace

CustomerQuotesDetailAnalysisModel CustomerQuotesDetailAnalysisModel::fromMap(const QJsonObject &map)
{
    constexpr const char *record = "CustomerQuotesDetailAnalysisModel";
    CustomerQuotesDetailAnalysisModel reply;
    reply.dateRangeText = AnalysisReplyFields::getDateRange(map);
    const QJsonValue contact = map.value(QLatin1String("contact"));
    // A contact that is no object is read as an empty one instead of failing.
    reply.contact = CustomerContactDetailsModel::fromMap(contact.isObject() ? contact.toObject() : QJsonObject());
    reply.quotesTotal = AnalysisReplyFields::number(map, QStringLiteral("quotes_total"), record);
    // The list must be there, but may be empty.
    for (const QJsonValue &entry : ReplyReader::requiredArray(map, QStringLiteral("quotes"), record))
        reply.quotes.append(analysisQuoteSource(ReplyReader::objectElement(entry, QStringLiteral("quotes"))));
    reply.analysis =
        GraphAnalysisDataModel::listFromJson(ReplyReader::requiredArray(map, QStringLiteral("analysis"), record));
    return reply;
}
