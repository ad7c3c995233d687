#pragma once

#include "data/models/remote/customer_analysis/customer_detail_analysis_parts.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

// The parts of one quote of a quotes analysis, checked, for the quote record to be built from:
// its detail object, its account manager, customer and sender company (each kept only when an
// object) and its products list.
struct CustomerAnalysisQuoteSource {
    QJsonObject detail;
    std::optional<QJsonObject> am;
    std::optional<QJsonObject> customer;
    std::optional<QJsonObject> fromCompany;
    std::optional<QJsonArray> products;

    friend bool operator==(const CustomerAnalysisQuoteSource &, const CustomerAnalysisQuoteSource &) = default;
};

// The quotes analysis of one customer.
struct CustomerQuotesDetailAnalysisModel : CustomerDetailAnalysisParts {
    QList<CustomerAnalysisQuoteSource> quotes;
    std::optional<double> quotesTotal;

    // "contact" is read when it is an object (else an empty contact); "quotes" must be a list of
    // objects each with an "order_detail" object and a "product_list" list or null; "analysis"
    // must be a list.
    [[nodiscard]] static CustomerQuotesDetailAnalysisModel fromMap(const QJsonObject &map);
    friend bool operator==(const CustomerQuotesDetailAnalysisModel &,
                           const CustomerQuotesDetailAnalysisModel &) = default;
};
