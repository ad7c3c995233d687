/*
 * Maps each order object or quote source of a reply to one record through the model's fromMap,
 * keeping the reply's order. The list is returned only once complete, so an exception from fromMap
 * leaves the caller no partial result.
 */
#include "customer_analysis_records.h"

QList<OrderMatrixOrderRemoteModel> CustomerAnalysisRecords::orders(const CustomerOrdersDetailAnalysisModel &reply)
{
    QList<OrderMatrixOrderRemoteModel> read;
    for (const QJsonObject &object : reply.orders)
        read.append(OrderMatrixOrderRemoteModel::fromMap(object));
    return read;
}

QList<QuoteMatrixQuoteRemoteModel> CustomerAnalysisRecords::quotes(const CustomerQuotesDetailAnalysisModel &reply)
{
    QList<QuoteMatrixQuoteRemoteModel> read;
    for (const CustomerAnalysisQuoteSource &source : reply.quotes)
        read.append(QuoteMatrixQuoteRemoteModel::fromMap(source.detail, source.am, source.customer, source.fromCompany,
                                                         source.products));
    return read;
}
