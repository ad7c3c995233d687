#pragma once

#include "data/models/remote/quotes_analysis/customer_quotes_detail_analysis_model.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <exception>
#include <optional>
#include <variant>

// One past quote or order line of a product for the quote's customer.
struct CustomerProductHistoryDataEntity {
    // The saved quote (its parts as the quotes analysis gave them) or the order (its object in
    // the orders analysis); the history tooltip opens it in the customer's panel.
    std::variant<CustomerAnalysisQuoteSource, QJsonObject> source;
    std::optional<QString> currency;
    std::optional<QString> qty;
    std::optional<QString> unitPrice;
    std::optional<QDateTime> date;

    [[nodiscard]] bool isQuote() const { return std::holds_alternative<CustomerAnalysisQuoteSource>(source); }
    friend bool operator==(const CustomerProductHistoryDataEntity &,
                           const CustomerProductHistoryDataEntity &) = default;
};

// Every past line of one product code, in the order the server listed them.
struct CustomerProductHistoryEntity {
    QString modelId; // of the first line seen
    QString partcode;
    QList<CustomerProductHistoryDataEntity> entries;

    friend bool operator==(const CustomerProductHistoryEntity &, const CustomerProductHistoryEntity &) = default;
};

// The working quote's price history of its customer: a load running, its failure, or the
// products found in the customer's quotes and orders, each in order of first appearance.
struct CustomerProductsHistoryEntity {
    bool isLoading = false;
    std::exception_ptr error;
    QList<CustomerProductHistoryEntity> quotedProducts;
    QList<CustomerProductHistoryEntity> poProducts;

    // The product's history in one of the lists: the first by model id or by code.
    [[nodiscard]] static const CustomerProductHistoryEntity *find(const QList<CustomerProductHistoryEntity> &list,
                                                                  const QString &modelId, const QString &partcode)
    {
        for (const CustomerProductHistoryEntity &product : list)
            if (product.modelId == modelId || product.partcode == partcode)
                return &product;
        return nullptr;
    }
    friend bool operator==(const CustomerProductsHistoryEntity &a, const CustomerProductsHistoryEntity &b)
    {
        return a.isLoading == b.isLoading && a.error == b.error && a.quotedProducts == b.quotedProducts
               && a.poProducts == b.poProducts;
    }
};
