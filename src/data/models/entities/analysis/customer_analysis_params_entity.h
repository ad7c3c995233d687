#pragma once

#include <QString>

#include <optional>

// Which customer an analysis is about. Two values name the same customer when id and type are
// equal; name and country are only shown.
struct CustomerAnalysisParamsEntity {
    std::optional<QString> customerId;
    std::optional<QString> customerName;
    std::optional<QString> customerType;
    std::optional<QString> country;

    friend bool operator==(const CustomerAnalysisParamsEntity &a, const CustomerAnalysisParamsEntity &b)
    {
        return a.customerId == b.customerId && a.customerType == b.customerType;
    }
};
