#pragma once

#include "data/models/entities/quote_tool/customer_products_history_entity.h"

#include <QHash>

// Groups a customer's quote and order lines by product code, in the order they are added: a new
// group (with the line's model id) at a code's first appearance, then one entry per line. The
// documents are read as the quote and order records read them; one that cannot be read fails
// with ReplyFormatError and adds nothing.
class CustomerProductsHistoryBuilder final {
public:
    void addQuote(const CustomerAnalysisQuoteSource &quote);
    void addOrder(const QJsonObject &order);

    [[nodiscard]] const QList<CustomerProductHistoryEntity> &quotedProducts() const { return m_quoted; }
    [[nodiscard]] const QList<CustomerProductHistoryEntity> &poProducts() const { return m_ordered; }

private:
    static void append(QList<CustomerProductHistoryEntity> &list, QHash<QString, qsizetype> &byCode,
                       const QString &modelId, const QString &partcode, CustomerProductHistoryDataEntity entry);

    QList<CustomerProductHistoryEntity> m_quoted;
    QHash<QString, qsizetype> m_quotedByCode;
    QList<CustomerProductHistoryEntity> m_ordered;
    QHash<QString, qsizetype> m_orderedByCode;
};
