#pragma once

#include "data/models/remote/customer_analysis/customer_detail_analysis_parts.h"

#include <QJsonObject>
#include <QList>

// The orders analysis of one customer: its contact, its orders in the server's order, the
// dimensions with rows, the period text and the orders' total.
struct CustomerOrdersDetailAnalysisModel : CustomerDetailAnalysisParts {
    // Each order as the server sent it (an object), for the order records to read.
    QList<QJsonObject> orders;
    std::optional<double> ordersTotal;

    // "contact" is null or an object whose own fields also give its one account manager (its
    // "email", else "email1"); "orders" must be a list of objects; "analysis" a list or null.
    [[nodiscard]] static CustomerOrdersDetailAnalysisModel fromMap(const QJsonObject &map);
    friend bool operator==(const CustomerOrdersDetailAnalysisModel &,
                           const CustomerOrdersDetailAnalysisModel &) = default;
};
