/*
 * Collects a customer's quote lines and order lines into two separate lists of product groups.
 * addQuote and addOrder each turn a document into a typed record and pass its lines to append,
 * which finds or opens the group for the code. Each list is paired with a hash from code to list
 * position; groups are only ever added at the end, so those positions stay valid.
 */
#include "customer_products_history_builder.h"

#include "data/models/remote/order_matrix/order_matrix_order_remote_model.h"
#include "data/models/remote/quote_matrix/quote_matrix_quote_remote_model.h"

void CustomerProductsHistoryBuilder::append(QList<CustomerProductHistoryEntity> &list,
                                            QHash<QString, qsizetype> &byCode, const QString &modelId,
                                            const QString &partcode, CustomerProductHistoryDataEntity entry)
{
    auto found = byCode.constFind(partcode);
    if (found == byCode.constEnd()) {
        // The size before the append is the index the new group will get.
        found = byCode.insert(partcode, list.size());
        list.append(CustomerProductHistoryEntity{modelId, partcode, {}});
    }
    list[*found].entries.append(std::move(entry));
}

void CustomerProductsHistoryBuilder::addQuote(const CustomerAnalysisQuoteSource &quote)
{
    // The document is read in full before the first append, so a failure here leaves the groups
    // untouched.
    const QuoteMatrixQuoteRemoteModel record =
        QuoteMatrixQuoteRemoteModel::fromMap(quote.detail, quote.am, quote.customer, quote.fromCompany, quote.products);
    if (!record.products)
        return;
    for (const QuoteMatrixQuoteProductRemoteModel &line : *record.products)
        append(m_quoted, m_quotedByCode, line.modelId, line.productCode,
               {quote, record.currency, line.qty, line.unitPrice, record.quoteDate});
}

void CustomerProductsHistoryBuilder::addOrder(const QJsonObject &order)
{
    const OrderMatrixOrderRemoteModel record = OrderMatrixOrderRemoteModel::fromMap(order);
    const OrderMatrixOrderDetailsRemoteModel &header = *record.orderDetail;
    for (const OrderMatrixOrderProductRemoteModel &line : record.orderProductList)
        append(m_ordered, m_orderedByCode, line.modelId.value_or(QString()), line.partCode,
               {order, header.currency, line.orderQty, line.unitPrice, header.orderDate});
}
