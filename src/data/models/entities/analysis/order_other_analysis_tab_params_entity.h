#pragma once

#include <QString>

#include <optional>

// Which aggregate entry of the order matrix an analysis is about (a continent, country,
// company, product or account manager). Equal when id, type and customer type are equal.
struct OrderOtherAnalysisTabParamsEntity {
    std::optional<QString> id;
    // Hosts write an en dash when the source has no name.
    std::optional<QString> name;
    std::optional<QString> country;
    // Of a company entry only.
    std::optional<QString> customerType;
    // The aggregate tab key or a dimension's type: "company", "product", "country", ...
    std::optional<QString> type;

    friend bool operator==(const OrderOtherAnalysisTabParamsEntity &a, const OrderOtherAnalysisTabParamsEntity &b)
    {
        return a.id == b.id && a.type == b.type && a.customerType == b.customerType;
    }
};
