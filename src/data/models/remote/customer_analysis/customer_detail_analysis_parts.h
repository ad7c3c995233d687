#pragma once

#include "data/models/remote/customer_analysis/customer_contact_details_model.h"
#include "data/models/remote/customer_analysis/graph_analysis_data_model.h"

#include <QList>

#include <optional>

// What the orders and the quotes analysis of one customer both hold: the customer's contact card,
// the dimensions with rows and the period text. Each reply reads them by its own rules.
struct CustomerDetailAnalysisParts {
    CustomerContactDetailsModel contact;
    QList<GraphAnalysisDataModel> analysis;
    std::optional<QString> dateRangeText;

    friend bool operator==(const CustomerDetailAnalysisParts &, const CustomerDetailAnalysisParts &) = default;
};
